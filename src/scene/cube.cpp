/*
 * Holds the cube as a constant table and sends it to GL face by face in immediate mode. Texturing
 * is not switched on here, so the caller needs it enabled for the image to show.
 */
#include "scene/cube.h"

#include "shared/state.h"

// A vertex reads s, t, x, y, z. On +Z s grows with x, on -X it grows with z, and on +Y t grows as
// z falls.
const CubeFace CUBE_FACES[CUBE_FACE_COUNT] = {
    {{0, 0, 1},  // +Z
     {{1, 1, 1, 1, 1},
      {0, 1, -1, 1, 1},
      {0, 0, -1, -1, 1},
      {0, 0, -1, -1, 1},
      {1, 0, 1, -1, 1},
      {1, 1, 1, 1, 1}}},
    {{1, 0, 0},  // +X
     {{0, 1, 1, 1, 1},
      {0, 0, 1, -1, 1},
      {1, 0, 1, -1, -1},
      {1, 0, 1, -1, -1},
      {1, 1, 1, 1, -1},
      {0, 1, 1, 1, 1}}},
    {{0, 1, 0},  // +Y
     {{1, 0, 1, 1, 1},
      {1, 1, 1, 1, -1},
      {0, 1, -1, 1, -1},
      {0, 1, -1, 1, -1},
      {0, 0, -1, 1, 1},
      {1, 0, 1, 1, 1}}},
    {{-1, 0, 0},  // -X
     {{1, 1, -1, 1, 1},
      {0, 1, -1, 1, -1},
      {0, 0, -1, -1, -1},
      {0, 0, -1, -1, -1},
      {1, 0, -1, -1, 1},
      {1, 1, -1, 1, 1}}},
    {{0, -1, 0},  // -Y
     {{0, 0, -1, -1, -1},
      {1, 0, 1, -1, -1},
      {1, 1, 1, -1, 1},
      {1, 1, 1, -1, 1},
      {0, 1, -1, -1, 1},
      {0, 0, -1, -1, -1}}},
    {{0, 0, -1},  // -Z
     {{0, 0, 1, -1, -1},
      {1, 0, -1, -1, -1},
      {1, 1, -1, 1, -1},
      {1, 1, -1, 1, -1},
      {0, 1, 1, 1, -1},
      {0, 0, 1, -1, -1}}},
};

void drawTexturedCube() {
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    // White, so that colour tracking makes the lit colour plain and the texture shows as it is.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_TRIANGLES);
    // GL keeps the current normal, so one call serves the face's six vertices.
    for (const CubeFace& face : CUBE_FACES) {
        glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
        for (const CubeVertex& v : face.vertices) {
            // The texture coordinate goes first, because glVertex3f emits the vertex with the
            // values current at that moment.
            glTexCoord2f(v.s, v.t);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
}
