#pragma once
// The built-in teapot: constant mesh data, generated once from the teapot's Bezier patches by
// tools/teapot and compiled in. Positions and normals are separate packed arrays of x, y, z
// floats; all runs lie back to back in one index array, in draw order.

#include <GL/gl.h>

// One primitive run: GL_TRIANGLE_STRIP or GL_TRIANGLES, and its number of indices.
struct ModelRun {
    GLenum mode;
    GLsizei count;
};

extern const int MODEL_VERTEX_COUNT;
extern const int MODEL_INDEX_COUNT;
extern const int MODEL_DRAW_COUNT;

extern const GLfloat modelVertices[];   // MODEL_VERTEX_COUNT x (x, y, z)
extern const GLfloat modelNormals[];    // unit, outward, one per vertex
extern const GLushort modelIndices[];   // MODEL_INDEX_COUNT vertex numbers
extern const ModelRun modelDrawList[];  // MODEL_DRAW_COUNT runs
