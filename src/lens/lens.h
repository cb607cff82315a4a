#pragma once
// The lens: a panel in the window's bottom-right corner that shows, enlarged, the 11 x 11 texels
// of the offscreen image around the one under the pointer, each filled with its resolved colour,
// and over each texel one disc per sample where the driver puts that sample in the pixel, filled
// with the sample's own colour. Drawn after the overlays while lensShown is true; nothing of it
// runs while it is hidden.

#include "lens/lens_caption.h"

// What the lens finds at the pointer (pointerX, pointerY) through the orbit camera, and what it
// can read of the samples there. With samples to read, counts the picked texel's samples that
// lie on the model, by a read-back of one pixel a sample. Makes the lens's program and read-back
// framebuffer the first time they are needed (lensProgram, lensReadoutFramebuffer,
// lensReadoutRenderbuffer; released by releaseGlObjects). Leaves the framebuffer bindings and the
// viewport as it found them.
LensView lookThroughLens();

// Draws the panel and its caption for `view` over whatever is bound for drawing, in window
// pixels (windowWidth x windowHeight, the viewport covering them). Expects the model-view matrix
// mode, and leaves the matrices, the enabled capabilities, the polygon mode, the texture bindings
// and renderTexture's filters as it found them, program 0 in use.
void drawLensPanel(const LensView& view);

// lookThroughLens, then drawLensPanel: what the frame calls.
void drawLens();
