/*
 * Builds a program that sums weighted single samples into each output pixel, and draws one quad
 * with it. createResolveProgram sizes the shader's tap array from the sample count and
 * runShaderResolve refuses a list longer than that count allows, so both need the same count. The
 * taps are sent as uniforms with each draw, so another kernel or radius needs no rebuild. Both
 * need a current GL context.
 */
#include "resolve/resolve_program.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/gl_program.h"
#include "shared/state.h"

#include <string>

using namespace ext;

namespace {

// The corners arrive in clip space, -1 to 1, so no matrix is applied.
const char* const VERTEX_SOURCE = R"(#version 150
in vec2 position;
void main() {
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// Each tap is (dx, dy, sample, weight). A neighbour beyond the image's edge is read at the edge.
// The sum is clamped: negative lobes can take it outside 0 to 1.
const char* const FRAGMENT_BODY = R"(
uniform sampler2DMS samples;
uniform vec4 taps[MAX_TAPS];
uniform int tapCount;
out vec4 fragColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(samples) - 1;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < tapCount; ++i) {
        ivec2 at = clamp(texel + ivec2(taps[i].xy), ivec2(0), last);
        sum += taps[i].w * texelFetch(samples, at, int(taps[i].z));
    }
    fragColor = clamp(sum, 0.0, 1.0);
}
)";

}  // namespace

std::vector<SamplePoint> msaaSamplePositions() {
    std::vector<SamplePoint> points;
    for (const SamplePosition& at : msaaTargetSamplePositions) {
        points.push_back({at.x, at.y});
    }
    return points;
}

GLuint createResolveProgram(int samples) {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50) || samples < 1) {
        return 0;
    }
    // The version directive has to come before the define and the body. With 4 samples MAX_TAPS
    // becomes 5 * 5 * 4 = 100.
    const std::string fragmentSource = "#version 150\n#define MAX_TAPS " +
                                       std::to_string(maxResolveTaps(samples)) + "\n" +
                                       FRAGMENT_BODY;
    // The quad is drawn in immediate mode, where setting attribute 0 is what emits a vertex, so
    // position belongs there.
    const GLuint program = buildProgram(VERTEX_SOURCE, fragmentSource, {{0, "position"}});
    if (program != 0) {
        // glUniform1i acts on the program in use, hence the brief switch.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "samples"), 0);
        glUseProgram(0);
    }
    return program;
}

bool runShaderResolve(GLuint program, int samples, const std::vector<ResolveTap>& taps) {
    const int count = static_cast<int>(taps.size());
    if (program == 0 || count == 0 || count > maxResolveTaps(samples)) {
        return false;
    }
    // Four floats a tap, in the order the shader unpacks them. Offsets and sample numbers are
    // small integers, which a float holds exactly, so the shader's int conversion recovers them.
    std::vector<GLfloat> packed;
    for (const ResolveTap& tap : taps) {
        packed.insert(packed.end(),
                      {static_cast<GLfloat>(tap.dx), static_cast<GLfloat>(tap.dy),
                       static_cast<GLfloat>(tap.sample), static_cast<GLfloat>(tap.weight)});
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    // One quad over the whole target, every fragment the program's alone: the polygon style, the
    // depth test and culling of the model's pass have no say here.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Blending would mix the sum with what the target already holds.
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    // This binds to the active texture unit, while the sampler reads unit 0, so unit 0 has to be
    // the active one on entry.
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColorTexture);
    glUseProgram(program);
    glUniform4fv(glGetUniformLocation(program, "taps"), count, packed.data());
    // The shader's loop stops at this count, so entries left in the array by a longer earlier list
    // are not read.
    glUniform1i(glGetUniformLocation(program, "tapCount"), count);
    glBegin(GL_QUADS);
    // Each of these calls emits one corner; together they span the whole viewport.
    glVertexAttrib2f(0, -1.0f, -1.0f);
    glVertexAttrib2f(0, 1.0f, -1.0f);
    glVertexAttrib2f(0, 1.0f, 1.0f);
    glVertexAttrib2f(0, -1.0f, 1.0f);
    glEnd();
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glPopAttrib();
    return true;
}
