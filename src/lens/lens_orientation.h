#pragma once
// Which way the window's right and up run in the lens's panel. The panel shows the image upright,
// as it is stored (columns along +s, rows along +t); the face under the pointer shows it turned,
// slanted and foreshortened as the camera sees that face. Pure geometry, no GL.

#include "lens/lens_pick.h"

#include <optional>

// A direction in the panel, of length 1: x along the image's columns (+s), y along its rows (+t).
struct LensDirection {
    double x;
    double y;
};

// The window's right and up carried onto the face and read in the panel.
struct LensAxes {
    LensDirection right;
    LensDirection up;
};

// How a step right in the window, and a step up, move across face `face` of CUBE_FACES at the
// centre of texel (texelX, texelY), in the panel's terms: the inverse of how the camera of `view`
// projects the face's +s and +t there. Nothing for a face turned away from the camera or seen
// edge-on, a point nearer than the near plane, a window without area, and a face index outside
// CUBE_FACES.
std::optional<LensAxes> lensAxes(const OrbitView& view, int face, int texelX, int texelY);
