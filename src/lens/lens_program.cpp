#include "lens/lens_program.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/gl_program.h"
#include "shared/state.h"

using namespace ext;

namespace {

// A sample's verdict, in both stages: on the model when its depth is nearer than the cleared one
// (filled drawing writes depth), or else when its colour is not the clear colour.
#define LENS_ON_MODEL_SOURCE                                                  \
    "uniform sampler2DMS colours;\n"                                          \
    "uniform sampler2DMS depths;\n"                                           \
    "uniform int byDepth;\n"                                                  \
    "uniform float clearedDepth;\n"                                           \
    "uniform vec4 clearColour;\n"                                             \
    "bool onModel(ivec2 t, int i) {\n"                                        \
    "    if (byDepth != 0) {\n"                                               \
    "        return texelFetch(depths, t, i).r < clearedDepth;\n"             \
    "    }\n"                                                                 \
    "    vec4 c = texelFetch(colours, t, i);\n"                               \
    "    return any(greaterThan(abs(c - clearColour), vec4(0.5 / 255.0)));\n" \
    "}\n"

// A mark's sample is fetched once a vertex, not once a fragment: its colour and its verdict
// reach the mark's fragments flat.
const char* const VERTEX_SOURCE = "#version 150\n" LENS_ON_MODEL_SOURCE R"(
in vec2 position;
in vec3 markOf;
in vec2 markCentre;
uniform vec2 targetSize;
uniform int marks;
flat out vec2 centre;
flat out vec4 markColour;
flat out int markOnModel;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
    centre = markCentre;
    markColour = vec4(0.0);
    markOnModel = 0;
    if (marks != 0) {
        ivec3 mark = ivec3(floor(markOf + 0.5));
        markColour = vec4(texelFetch(colours, mark.xy, mark.z).rgb, 1.0);
        markOnModel = onModel(mark.xy, mark.z) ? 1 : 0;
    }
}
)";

// texel holds whole numbers in floats, which every GL can set.
const char* const FRAGMENT_SOURCE = "#version 150\n" LENS_ON_MODEL_SOURCE R"(
uniform int marks;
uniform vec2 texel;
uniform float radius;
flat in vec2 centre;
flat in vec4 markColour;
flat in int markOnModel;
out vec4 fragColor;

void main() {
    if (marks == 0) {
        ivec2 t = ivec2(texel + 0.5);
        int i = int(gl_FragCoord.x);
        if (gl_FragCoord.y < 1.0) {
            fragColor = texelFetch(colours, t, i);
        } else {
            fragColor = vec4(texelFetch(depths, t, i).r, onModel(t, i) ? 1.0 : 0.0, 0.0, 1.0);
        }
        return;
    }
    // One small square of fragments a mark, around its sample's place.
    vec2 d = gl_FragCoord.xy - centre;
    // A disc on the model, a square off it: told apart by shape as well as colour.
    float reach = markOnModel != 0 ? length(d) : max(abs(d.x), abs(d.y));
    if (reach <= radius) {
        fragColor = reach > radius - 1.25 ? vec4(0.1, 0.1, 0.1, 1.0) : markColour;
        return;
    }
    discard;
}
)";

GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void useFrame(GLuint program, const LensProgramFrame& frame, bool marks) {
    glUseProgram(program);
    glUniform2f(at(program, "targetSize"), static_cast<float>(frame.targetWidth),
                static_cast<float>(frame.targetHeight));
    glUniform1i(at(program, "marks"), marks ? 1 : 0);
    glUniform1i(at(program, "sampleCount"), frame.sampleCount);
    glUniform1i(at(program, "byDepth"), frame.byDepth ? 1 : 0);
    glUniform1f(at(program, "clearedDepth"), frame.clearedDepth);
    glUniform4f(at(program, "clearColour"), frame.clearColour[0], frame.clearColour[1],
                frame.clearColour[2], frame.clearColour[3]);
}

}  // namespace

GLuint createLensProgram() {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return 0;
    }
    const GLuint program = buildProgram(VERTEX_SOURCE, FRAGMENT_SOURCE,
                                        {{LENS_POSITION_ATTRIBUTE, "position"},
                                         {LENS_MARK_ATTRIBUTE, "markOf"},
                                         {LENS_CENTRE_ATTRIBUTE, "markCentre"}});
    if (program != 0) {
        glUseProgram(program);
        glUniform1i(at(program, "colours"), 0);
        glUniform1i(at(program, "depths"), 1);
        glUseProgram(0);
    }
    return program;
}

void useLensReadout(GLuint program, const LensProgramFrame& frame, int texelX, int texelY) {
    useFrame(program, frame, false);
    glUniform2f(at(program, "texel"), static_cast<float>(texelX), static_cast<float>(texelY));
}

void useLensMarks(GLuint program, const LensProgramFrame& frame, float radius) {
    useFrame(program, frame, true);
    glUniform1f(at(program, "radius"), radius);
}

void lensMark(float x, float y, int texelX, int texelY, int sample, float reach) {
    glVertexAttrib3f(LENS_MARK_ATTRIBUTE, static_cast<float>(texelX), static_cast<float>(texelY),
                     static_cast<float>(sample));
    glVertexAttrib2f(LENS_CENTRE_ATTRIBUTE, x, y);
    // Attribute 0 last: in a compatibility context it stands for glVertex and ends the vertex.
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, x - reach, y - reach);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, x + reach, y - reach);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, x + reach, y + reach);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, x - reach, y + reach);
}

void drawLensRectangle(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, left, bottom);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, right, bottom);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, right, top);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, left, top);
    glEnd();
}
