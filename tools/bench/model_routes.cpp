/*
 * Offers three ways to draw the same model, from program memory, a display list or buffer objects,
 * behind one table of functions. createModelRoutes must run with a current context before the list
 * or buffer route is drawn, as both use handles that are 0 until then; releaseModelRoutes sets
 * them back to 0.
 */
#include "model_routes.h"

#include "scene/model.h"
#include "scene/model_mesh.h"
#include "shared/gl_entry_points.h"

using namespace ext;

namespace {

GLuint modelList = 0;
GLuint modelBuffers[3] = {0, 0, 0};  // normals, positions, indices

void drawModelList() {
    glCallList(modelList);
}

void drawModelBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffers[0]);
    // With a buffer bound, the null pointer is an offset of 0 into it, so the bind must come
    // first.
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffers[1]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelBuffers[2]);
    drawModelFromBuffers();
    // The rest of the frame draws from program memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace

// planRows takes entry 0 as the program's own route, so client arrays must stay first.
const ModelRoute MODEL_ROUTES[MODEL_ROUTE_COUNT] = {{"client arrays", drawModel},
                                                    {"display list", drawModelList},
                                                    {"buffer objects", drawModelBuffers}};

void createModelRoutes() {
    modelList = buildModelDisplayList();
    glGenBuffers(3, modelBuffers);
    const auto arrayBytes = static_cast<GLsizeiptr>(MODEL_VERTEX_COUNT * 3 * sizeof(GLfloat));
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, arrayBytes, modelNormals, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, modelBuffers[1]);
    glBufferData(GL_ARRAY_BUFFER, arrayBytes, modelVertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelBuffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(MODEL_INDEX_COUNT * sizeof(GLushort)), modelIndices,
                 GL_STATIC_DRAW);
    // Unbound so that later client-array pointers are not taken as buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void releaseModelRoutes() {
    glDeleteLists(modelList, 1);
    modelList = 0;
    glDeleteBuffers(3, modelBuffers);
    for (GLuint& buffer : modelBuffers) {
        buffer = 0;
    }
}
