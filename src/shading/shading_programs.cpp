/*
 * Builds the two programs that light the model in GLSL and gives the second its sample positions.
 * Both put a version header and a declaration of `colour` in front of one vertex body, so the
 * lighting is written once and the programs differ in how `colour` is interpolated. Each create
 * function tests what the driver has before it calls buildProgram, and gives 0 when something is
 * lacking. The positions are held as uniforms of the program, so useTrueCentroidProgram has to run
 * again when the target's samples change.
 */
#include "shading/shading_programs.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/gl_program.h"
#include "shared/state.h"

#include <algorithm>
#include <string>

using namespace ext;

namespace {

// Fixed function's lighting of a front face with one directional light: GL_NORMALIZE is off, so
// the normal is used as the normal matrix makes it.
const char* const VERTEX_BODY = R"(
void main() {
    gl_Position = ftransform();
    vec3 n = gl_NormalMatrix * gl_Normal;
    vec3 l = normalize(gl_LightSource[0].position.xyz);
    float nDotL = max(dot(n, l), 0.0);
    vec4 c = gl_FrontLightModelProduct.sceneColor + gl_FrontLightProduct[0].ambient +
             nDotL * gl_FrontLightProduct[0].diffuse;
    if (nDotL > 0.0) {
        float nDotH = max(dot(n, normalize(gl_LightSource[0].halfVector.xyz)), 0.0);
        c += pow(nDotH, gl_FrontMaterial.shininess) * gl_FrontLightProduct[0].specular;
    }
    colour = vec4(clamp(c.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);
}
)";

const char* const DRIVER_CENTROID_FRAGMENT_BODY = R"(
centroid in vec4 colour;
void main() {
    gl_FragColor = colour;
}
)";

// With no per-sample input read, the fragment is shaded once and gl_SampleMaskIn holds every
// sample of the pixel that the primitive covers.
const char* const TRUE_CENTROID_FRAGMENT_BODY = R"(
in vec4 colour;
uniform vec2 samplePositions[16];
uniform int sampleCount;
void main() {
    vec2 sum = vec2(0.0);
    int covered = 0;
    for (int i = 0; i < sampleCount; ++i) {
        if ((gl_SampleMaskIn[0] & (1 << i)) != 0) {
            sum += samplePositions[i];
            ++covered;
        }
    }
    vec2 offset = covered > 0 ? sum / float(covered) - vec2(0.5) : vec2(0.0);
    gl_FragColor = interpolateAtOffset(colour, offset);
}
)";

// The compatibility profile is needed for ftransform, the gl_LightSource state and gl_FragColor,
// which the core profile lacks. #version has to come before everything else in a shader, so this
// is joined on first.
const char* const VERSION_150 = "#version 150 compatibility\n";

std::string trueCentroidHeader() {
    if (glslAtLeast(4, 0)) {
        return "#version 400 compatibility\n";
    }
    // Below GLSL 4.00 interpolateAtOffset comes from an extension. With `require`, a driver
    // without either extension fails the compile, and #extension lines have to stand before any
    // declaration.
    return std::string(VERSION_150) +
           "#extension GL_ARB_gpu_shader5 : require\n#extension GL_ARB_sample_shading : require\n";
}

}  // namespace

GLuint createDriverCentroidProgram() {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return 0;
    }
    // The interpolation qualifiers of the two stages match, as GLSL 1.50 wants.
    return buildProgram(std::string(VERSION_150) + "centroid out vec4 colour;\n" + VERTEX_BODY,
                        std::string(VERSION_150) + DRIVER_CENTROID_FRAGMENT_BODY);
}

GLuint createTrueCentroidProgram() {
    // Follows the same choice as trueCentroidHeader: GLSL 4.00 by itself, or 1.50 with both
    // extensions that the header requires.
    const bool interpolationFunctions =
        glslAtLeast(4, 0) || (glslAtLeast(1, 50) && glAtLeastOr(99, 0, "GL_ARB_gpu_shader5") &&
                              glAtLeastOr(99, 0, "GL_ARB_sample_shading"));
    if (!hasShaderEntryPoints || !hasSampleShadingEntryPoints || !hasMultisampleTextures ||
        !interpolationFunctions) {
        return 0;
    }
    const std::string header = trueCentroidHeader();
    return buildProgram(header + "out vec4 colour;\n" + VERTEX_BODY,
                        header + TRUE_CENTROID_FRAGMENT_BODY);
}

// The shader turns positions into offsets from the pixel's centre: a fragment covering samples at
// (0.25, 0.75) and (0.75, 0.75) has the mean (0.5, 0.75) and so the offset (0, 0.25). With no
// samples the count is 0 and the colour is taken at the centre.
void useTrueCentroidProgram(GLuint program, const std::vector<SamplePosition>& samples) {
    // The shader's array holds 16 positions and its loop runs to sampleCount, so both uniforms get
    // the capped count: 32 samples would be sent as 16.
    const int count = std::min(static_cast<int>(samples.size()), SHADING_MAX_SAMPLES);
    GLfloat positions[2 * SHADING_MAX_SAMPLES] = {};
    for (int i = 0; i < count; ++i) {
        positions[2 * i] = samples[static_cast<size_t>(i)].x;
        positions[2 * i + 1] = samples[static_cast<size_t>(i)].y;
    }
    // glUniform calls write to the program in use, so this has to come first.
    glUseProgram(program);
    glUniform2fv(glGetUniformLocation(program, "samplePositions"), count, positions);
    glUniform1i(glGetUniformLocation(program, "sampleCount"), count);
}
