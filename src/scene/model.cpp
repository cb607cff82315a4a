#include "scene/model.h"

#include "scene/model_mesh.h"

#include <cstdint>

const GLfloat MODEL_COLOR[4] = {0.929524f, 0.796542f, 0.178823f, 1.0f};
const GLfloat MODEL_SPECULAR[4] = {1.0f, 0.980392f, 0.54902f, 1.0f};
const GLfloat MODEL_SHININESS = 15.0f;

namespace {

void setMaterial() {
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, MODEL_SHININESS);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, MODEL_SPECULAR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, MODEL_COLOR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, MODEL_COLOR);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

void enableModelArrays() {
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

void aimArraysAtModel() {
    glNormalPointer(GL_FLOAT, 0, modelNormals);
    glVertexPointer(3, GL_FLOAT, 0, modelVertices);
}

void disableModelArrays() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// Calls draw(run, first) for every run in draw order; a run begins where the previous one ended.
template <typename Draw>
void forEachRun(Draw draw) {
    GLsizei first = 0;
    for (int k = 0; k < MODEL_DRAW_COUNT; ++k) {
        draw(modelDrawList[k], first);
        first += modelDrawList[k].count;
    }
}

void drawRunsFromMemory() {
    forEachRun([](const ModelRun& run, GLsizei first) {
        glDrawElements(run.mode, run.count, GL_UNSIGNED_SHORT, modelIndices + first);
    });
}

}  // namespace

void drawModel() {
    setMaterial();
    // Colour material is on, so this sets ambient and diffuse once more, to the same values.
    glColor4fv(MODEL_COLOR);
    enableModelArrays();
    aimArraysAtModel();
    drawRunsFromMemory();
    disableModelArrays();
}

GLuint buildModelDisplayList() {
    const GLuint list = glGenLists(1);
    if (list == 0) {
        return 0;
    }
    // Client array state is not recorded in a list, so the arrays are set up before it opens;
    // each recorded draw copies the data it references.
    enableModelArrays();
    aimArraysAtModel();
    glNewList(list, GL_COMPILE);
    setMaterial();
    glColor3fv(MODEL_COLOR);
    drawRunsFromMemory();
    glEndList();
    disableModelArrays();
    return list;
}

void drawModelFromBuffers() {
    setMaterial();
    glColor3fv(MODEL_COLOR);
    enableModelArrays();
    forEachRun([](const ModelRun& run, GLsizei first) {
        const std::uintptr_t offset = static_cast<std::uintptr_t>(first) * sizeof(GLushort);
        glDrawElements(run.mode, run.count, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(offset));
    });
    disableModelArrays();
}
