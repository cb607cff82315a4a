#pragma once
// The lens's GLSL 1.50 program. Drawn over a rectangle, it works from each fragment's window
// position: in the readout it writes one sample a pixel of the picked texel, in the panel it
// draws one sample's mark over a small square.

#include <GL/gl.h>

// The vertex attributes: the position in target pixels; for a mark its texel and sample, and
// its centre in target pixels.
constexpr GLuint LENS_POSITION_ATTRIBUTE = 0;
constexpr GLuint LENS_MARK_ATTRIBUTE = 1;
constexpr GLuint LENS_CENTRE_ATTRIBUTE = 2;

// Compiles and links the program and sets its samplers: the multisample colour texture on
// texture unit 0, the multisample depth texture on unit 1. 0 when the shader entry points are
// missing, the GLSL is older than 1.50, or compiling or linking fails; then nothing is left
// behind and nothing is printed.
GLuint createLensProgram();

// What both uses share: the target's size (the viewport), the samples a texel, and how a sample
// is judged on the model (by depth against clearedDepth, or by a colour other than clearColour).
struct LensProgramFrame {
    int targetWidth;
    int targetHeight;
    int sampleCount;
    bool byDepth;
    float clearedDepth;
    const float* clearColour;  // RGBA
};

// Uses the program for the readout: pixel (i, 0) of the target gets sample i's colour of texel
// (texelX, texelY), pixel (i, 1) its depth in red and 1 in green when it is on the model.
void useLensReadout(GLuint program, const LensProgramFrame& frame, int texelX, int texelY);

// Uses the program for the panel's marks, each reaching `radius` pixels from its sample's place:
// a disc with a dark ring on the model, a square with a dark rim off it, in the sample's colour.
void useLensMarks(GLuint program, const LensProgramFrame& frame, float radius);

// A mark of sample `sample` of texel (texelX, texelY) centred at (x, y) target pixels: a square
// of fragments `reach` pixels each way, of which those outside the mark are discarded. Between
// glBegin(GL_QUADS) and glEnd.
void lensMark(float x, float y, int texelX, int texelY, int sample, float reach);

// The rectangle to draw with the program in use, in target pixels.
void drawLensRectangle(float left, float bottom, float right, float top);
