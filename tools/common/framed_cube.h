#pragma once
// The window pass's cube drawn into a picture of its own and framed where the picture wants it:
// the program's icon and the Windows installer's pictures. Needs a current context with the
// program's entry points and framebuffer objects.

#include "image.h"

#include <functional>

// The window projection's x and y scaled, then shifted, in clip units.
struct Framing {
    float scale = 1.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};

// A rectangle of a picture, in its pixels from the top-left corner.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

// width x height pixels of the window pass under the program's orbit angles, the camera
// `distance` from the cube, framed: `drawCube` draws (the textured cube and whatever goes with
// it) into 4 samples a pixel over a clear of black with zero opacity, then the samples are
// resolved, so that the opacity read back is the drawing's coverage. Empty (0 x 0) when the GL
// fails.
Image drawFramedCube(const Framing& framing, int width, int height, float distance,
                     const std::function<void()>& drawCube);

// The framing that puts what `drawn` shows (any opacity), drawn with the framing `drawnWith`,
// in the middle of `box` of a picture of the same size, as large as the box allows. Line widths
// do not follow a framing, so wide lines drawn small come out a little inside the box. False
// when nothing was drawn.
bool framingInto(const Image& drawn, const Framing& drawnWith, const Box& box, Framing& framing);
