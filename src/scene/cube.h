#pragma once
// The cube that shows the offscreen image: edge 2, centred on the origin, the whole of
// renderTexture on each face, upright and unmirrored seen from outside.

#include <GL/gl.h>

struct CubeVertex {
    GLfloat s, t, x, y, z;
};

struct CubeFace {
    GLfloat normal[3];
    // A quad's corners 1, 2, 3, then 3, 4, 1: two triangles, counter-clockwise from outside.
    CubeVertex vertices[6];
};

// The faces in drawing order: +Z, +X, +Y, -X, -Y, -Z. What the cube draws, and where the lens
// finds a texture coordinate on it.
constexpr int CUBE_FACE_COUNT = 6;
extern const CubeFace CUBE_FACES[CUBE_FACE_COUNT];

// Draws the cube in immediate mode with renderTexture bound, white, one flat normal per face.
// Leaves texture 0 bound.
void drawTexturedCube();
