#pragma once
// Which texel of the offscreen image the window shows at a pixel: a ray from the orbit camera
// through the pixel, the nearest face of the cube it meets, and that point's texture coordinate
// as drawTexturedCube maps it. Pure geometry, no GL.

#include <array>
#include <optional>

// The orbit camera of the window pass and the window it draws into.
struct OrbitView {
    float angleX;    // degrees about X (orbitAngleX)
    float angleY;    // degrees about Y (orbitAngleY)
    float distance;  // from the cube's centre (orbitDistance)
    int width;       // window pixels
    int height;
};

// A texel of renderTexture on one face of the cube.
struct LensPick {
    int face;    // index into CUBE_FACES: 0 +Z, 1 +X, 2 +Y, 3 -X, 4 -Y, 5 -Z
    int texelX;  // column, 0 at the image's left
    int texelY;  // row, 0 at the image's bottom (as GL stores and renders the image)
};

// The texel shown at pixel (x, y), window pixels from the top-left corner as freeglut reports the
// pointer. The ray goes through the pixel's centre, under the projection and camera that the
// window pass sets up (60 degrees, the window's aspect, near 1, far 1000; back by the distance,
// turned about X, then about Y). The texel is the one whose square holds the point: floor(s x 256)
// and floor(t x 256), 256 itself (a point on the face's far edge) counted as 255. Nothing when the
// pixel lies outside the window or the window has no area, when the ray misses the cube, and when
// the point it meets lies nearer than the near plane or beyond the far one (the camera inside the
// cube sees only faces turned away, which the filled cube does not draw).
std::optional<LensPick> pickTexel(const OrbitView& view, int x, int y);

// Where point (x, y, z) of the cube's own space falls in the window under the camera and the
// projection that pickTexel follows: window pixels from the bottom-left corner, as the overlays
// count them. Nothing when the point lies nearer than the near plane or the window has no area.
std::optional<std::array<double, 2>> windowPointOf(const OrbitView& view, double x, double y,
                                                   double z);
