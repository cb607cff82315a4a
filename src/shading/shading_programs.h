#pragma once
// The GLSL model's programs. Their vertex shader lights each vertex as fixed function does, from
// the GL's own light and material state (light 0, directional, with the lighting model's ambient
// and a non-local viewer, as the program sets them up), so that the model looks the same; they
// differ in where the fragment's colour is taken.

#include "shared/state.h"

#include <GL/gl.h>

#include <vector>

// Uniforms of the true-centroid program: the target's sample positions as the GL reports them
// (0 to 1 within the pixel) and how many there are.
constexpr int SHADING_MAX_SAMPLES = 16;

// The program whose colour is qualified centroid, to be evaluated where the driver chooses. Needs
// GLSL 1.50 and the shader entry points; 0 when they are missing or the program does not build
// (nothing is printed or left behind).
GLuint createDriverCentroidProgram();
// The program that takes the colour at the mean of the covered samples' positions, from
// gl_SampleMaskIn through interpolateAtOffset. Needs GLSL 4.00 (or 1.50 with GL_ARB_gpu_shader5
// and GL_ARB_sample_shading) and the shader and sample-shading entry points; 0 as above.
GLuint createTrueCentroidProgram();

// Uses the true-centroid program with the sample positions of the target it draws into (at most
// SHADING_MAX_SAMPLES of them).
void useTrueCentroidProgram(GLuint program, const std::vector<SamplePosition>& samples);
