#pragma once
// The lens's GLSL 1.50 program. Drawn over a rectangle, it works from each fragment's window
// position: in the readout it writes one sample a pixel of the picked texel, in the panel it
// draws each sample of the texels under it as a mark of the sample's own colour.

#include <GL/gl.h>

// The vertex attribute: the position in target pixels.
constexpr GLuint LENS_POSITION_ATTRIBUTE = 0;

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

// Uses the program for the panel: its cells of cell pixels each from (left, bottom) in the
// target, the first of them texel (originX, originY); of them the texels from (span[0], span[1])
// to (span[2], span[3]) are drawn, sample i of each
// at positions[2i], positions[2i + 1] of its cell (0 to 1), reaching `radius` pixels from
// there: a disc with a dark ring on the model, a square with a dark rim off it. Fragments elsewhere
// are discarded.
void useLensMarks(GLuint program, const LensProgramFrame& frame, float left, float bottom,
                  float cell, int originX, int originY, const int* span, const float* positions,
                  float radius);

// The rectangle to draw with the program in use, in target pixels.
void drawLensRectangle(float left, float bottom, float right, float top);
