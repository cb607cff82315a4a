#pragma once
// Drawing the built-in teapot with its yellow-gold material.

#include <GL/gl.h>

// Ambient and diffuse reflectance and the current colour.
extern const GLfloat MODEL_COLOR[4];
extern const GLfloat MODEL_SPECULAR[4];
extern const GLfloat MODEL_SHININESS;

// Sets the material for front and back faces and draws every run from the arrays in program
// memory at the current model-view matrix. Leaves the normal and vertex arrays disabled.
void drawModel();
// Records material and model in a new display list and returns its name, or 0 (changing nothing)
// when no list name can be had. The caller owns the list.
GLuint buildModelDisplayList();
// Sets the material and draws every run from the bound element array buffer, which must hold
// modelIndices unchanged, with the normal and vertex pointers the caller has set.
void drawModelFromBuffers();
