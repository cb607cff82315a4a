#pragma once
// The shader resolve: a GLSL 1.50 program that reads msaaColorTexture's samples with texelFetch
// and writes each pixel of renderTexture's level 0 as the weighted sum of its taps, clamped.

#include "resolve/resolve_taps.h"

#include <GL/gl.h>

#include <vector>

// Where msaaFramebuffer's samples lie in a pixel (msaaTargetSamplePositions), as the taps take
// them.
std::vector<SamplePoint> msaaSamplePositions();

// Compiles and links the program for up to maxResolveTaps(samples) taps and sets its sampler to
// texture unit 0. 0 when the shader entry points are missing, the GLSL is older than 1.50, or
// compiling or linking fails; then nothing is left behind and nothing is printed.
GLuint createResolveProgram(int samples);

// Draws every pixel of resolveFramebuffer (renderTexture's level 0) from msaaColorTexture under
// `taps`, leaving resolveFramebuffer bound for drawing and every other state as it was. Does
// nothing and returns false for no taps or more than the program takes.
bool runShaderResolve(GLuint program, int samples, const std::vector<ResolveTap>& taps);
