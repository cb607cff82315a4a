#pragma once
// The lens's GLSL 1.50 program: it reads one sample of one texel of a multisample texture with
// texelFetch and writes its colour, or whether its depth is nearer than the cleared depth.

#include <GL/gl.h>

// Vertex attributes: the position in target pixels, and the texel and sample to read.
constexpr GLuint LENS_POSITION_ATTRIBUTE = 0;
constexpr GLuint LENS_SAMPLE_ATTRIBUTE = 1;

// Compiles and links the program and sets its sampler to texture unit 0. 0 when the shader
// entry points are missing, the GLSL is older than 1.50, or compiling or linking fails; then
// nothing is left behind and nothing is printed.
GLuint createLensProgram();

// Uses the program to draw into a target of width x height pixels (the viewport): the colour of
// each sample read (showOnModel false), or white where the sample's depth is less than
// clearedDepth and black elsewhere. The caller binds the multisample texture to
// GL_TEXTURE_2D_MULTISAMPLE on unit 0 and, when done, uses program 0 again.
void useLensProgram(GLuint program, int width, int height, bool showOnModel, float clearedDepth);

// A vertex for the program: at (x, y) target pixels, reading sample `sample` of texel
// (texelX, texelY). Between glBegin and glEnd.
void lensVertex(float x, float y, int texelX, int texelY, int sample);
