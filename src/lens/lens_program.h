#pragma once
// The lens's GLSL 1.50 programs. The readout, drawn over a rectangle right after the offscreen
// pass, writes the samples of the panel's texels one a pixel; the marks program draws each
// sample's mark in the panel from what the readout read, with no texture of its own.

#include <GL/gl.h>

#include <array>

// The vertex attributes: the position in target pixels; for a mark its sample's colour, with 1
// in alpha on the model and 0 off it, and its centre in target pixels.
constexpr GLuint LENS_POSITION_ATTRIBUTE = 0;
constexpr GLuint LENS_COLOUR_ATTRIBUTE = 1;
constexpr GLuint LENS_CENTRE_ATTRIBUTE = 2;

// Both programs, or both 0.
struct LensPrograms {
    GLuint readout = 0;
    GLuint marks = 0;
};

// Compiles and links the programs and sets the readout's samplers: the multisample colour texture
// on texture unit 0, the multisample depth texture on unit 1, the resolved image on unit 2. Both
// 0 when the shader entry points are missing, the GLSL is older than 1.50, or compiling or
// linking fails; then nothing is left behind and nothing is printed.
LensPrograms createLensPrograms();

// What the readout reads: texels spanX0 .. spanX0 + spanColumns - 1 across and spanRows up from
// spanY0, sampleCount samples each, into a target of targetWidth x targetHeight pixels; the
// picked texel (texelX, texelY); and how a sample is judged on the model (by depth against
// clearedDepth, or by a colour other than clearColour).
struct LensReadoutFrame {
    int targetWidth;
    int targetHeight;
    int sampleCount;
    int spanX0;
    int spanY0;
    int spanRows;
    int texelX;
    int texelY;
    bool byDepth;
    float clearedDepth;
    const float* clearColour;  // RGBA
};

// Uses the readout program. Pixel (c * sampleCount + i, 2 * r) of the target gets sample i's
// colour of texel (spanX0 + c, spanY0 + r), pixel (c * sampleCount + i, 2 * r + 1) its depth in
// red and 1 in green when it is on the model; pixel (0, 2 * spanRows) gets the picked texel's
// resolved colour, from level 0 of the texture on unit 2.
void useLensReadout(GLuint program, const LensReadoutFrame& frame);

// Uses the marks program in a window of windowWidth x windowHeight pixels, each mark reaching
// `radius` pixels from its sample's place: a disc with a dark ring on the model, a square with a
// dark rim off it, in the sample's colour.
void useLensMarks(GLuint program, int windowWidth, int windowHeight, float radius);

// A mark of a sample of colour `rgba` (0 to 255 a channel) centred at (x, y) window pixels: a
// square of fragments `reach` pixels each way, of which those outside the mark are discarded.
// Between glBegin(GL_QUADS) and glEnd.
void lensMark(float x, float y, const std::array<int, 4>& rgba, bool onModel, float reach);

// The rectangle to draw with the readout in use, in target pixels.
void drawLensRectangle(float left, float bottom, float right, float top);
