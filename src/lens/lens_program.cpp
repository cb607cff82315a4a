#include "lens/lens_program.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/gl_program.h"
#include "shared/state.h"

using namespace ext;

namespace {

// The readout reads from the multisample colour and depth textures and from level 0 of the
// resolved image. Its fragment (px, py) of the target is sample px % sampleCount of texel
// spanOrigin + (px / sampleCount, py / 2): its colour on even rows, on odd rows its depth in red
// and in green 1 when it is on the model. A sample is on the model when its depth is nearer than
// the cleared one (filled drawing writes depth), or else when its colour is not the clear
// colour. The row above them holds the picked texel's resolved colour in its first pixel.
// Whole numbers reach the program in floats, which every GL can set.
const char* const READOUT_SOURCE = R"(#version 150
uniform sampler2DMS colours;
uniform sampler2DMS depths;
uniform sampler2D resolved;
uniform int sampleCount;
uniform vec2 spanOrigin;
uniform float spanRows;
uniform vec2 texel;
uniform int byDepth;
uniform float clearedDepth;
uniform vec4 clearColour;
out vec4 fragColor;

bool onModel(ivec2 t, int i) {
    if (byDepth != 0) {
        return texelFetch(depths, t, i).r < clearedDepth;
    }
    vec4 c = texelFetch(colours, t, i);
    return any(greaterThan(abs(c - clearColour), vec4(0.5 / 255.0)));
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (p.y >= int(spanRows + 0.5) * 2) {
        fragColor = texelFetch(resolved, ivec2(texel + 0.5), 0);
        return;
    }
    ivec2 t = ivec2(spanOrigin + 0.5) + ivec2(p.x / sampleCount, p.y / 2);
    int i = p.x % sampleCount;
    if (p.y % 2 == 0) {
        fragColor = texelFetch(colours, t, i);
    } else {
        fragColor = vec4(texelFetch(depths, t, i).r, onModel(t, i) ? 1.0 : 0.0, 0.0, 1.0);
    }
}
)";

// The panel's marks take their sample's colour from the readout, with its verdict in alpha, as an
// attribute: the window pass samples no multisample texture. They reach the fragments flat.
const char* const MARKS_VERTEX_SOURCE = R"(#version 150
in vec2 position;
in vec4 markColour;
in vec2 markCentre;
uniform vec2 targetSize;
flat out vec2 centre;
flat out vec4 colour;
flat out int onModel;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
    centre = markCentre;
    colour = vec4(markColour.rgb, 1.0);
    onModel = markColour.a > 0.5 ? 1 : 0;
}
)";

const char* const MARKS_FRAGMENT_SOURCE = R"(#version 150
uniform float radius;
flat in vec2 centre;
flat in vec4 colour;
flat in int onModel;
out vec4 fragColor;
void main() {
    // One small square of fragments a mark, around its sample's place.
    vec2 d = gl_FragCoord.xy - centre;
    // A disc on the model, a square off it: told apart by shape as well as colour.
    float reach = onModel != 0 ? length(d) : max(abs(d.x), abs(d.y));
    if (reach <= radius) {
        fragColor = reach > radius - 1.25 ? vec4(0.1, 0.1, 0.1, 1.0) : colour;
        return;
    }
    discard;
}
)";

// A rectangle's vertices are its corners in target pixels, made into clip space by the size.
const char* const READOUT_VERTEX_SOURCE = R"(#version 150
in vec2 position;
uniform vec2 targetSize;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void useTargetSize(GLuint program, int width, int height) {
    glUseProgram(program);
    glUniform2f(at(program, "targetSize"), static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

LensPrograms createLensPrograms() {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return {};
    }
    LensPrograms programs;
    programs.readout = buildProgram(READOUT_VERTEX_SOURCE, READOUT_SOURCE,
                                    {{LENS_POSITION_ATTRIBUTE, "position"}});
    programs.marks = buildProgram(MARKS_VERTEX_SOURCE, MARKS_FRAGMENT_SOURCE,
                                  {{LENS_POSITION_ATTRIBUTE, "position"},
                                   {LENS_COLOUR_ATTRIBUTE, "markColour"},
                                   {LENS_CENTRE_ATTRIBUTE, "markCentre"}});
    if (programs.readout == 0 || programs.marks == 0) {
        glDeleteProgram(programs.readout);
        glDeleteProgram(programs.marks);
        return {};
    }
    glUseProgram(programs.readout);
    glUniform1i(at(programs.readout, "colours"), 0);
    glUniform1i(at(programs.readout, "depths"), 1);
    glUniform1i(at(programs.readout, "resolved"), 2);
    glUseProgram(0);
    return programs;
}

void useLensReadout(GLuint program, const LensReadoutFrame& frame) {
    useTargetSize(program, frame.targetWidth, frame.targetHeight);
    glUniform1i(at(program, "sampleCount"), frame.sampleCount);
    glUniform2f(at(program, "spanOrigin"), static_cast<float>(frame.spanX0),
                static_cast<float>(frame.spanY0));
    glUniform1f(at(program, "spanRows"), static_cast<float>(frame.spanRows));
    glUniform2f(at(program, "texel"), static_cast<float>(frame.texelX),
                static_cast<float>(frame.texelY));
    glUniform1i(at(program, "byDepth"), frame.byDepth ? 1 : 0);
    glUniform1f(at(program, "clearedDepth"), frame.clearedDepth);
    glUniform4f(at(program, "clearColour"), frame.clearColour[0], frame.clearColour[1],
                frame.clearColour[2], frame.clearColour[3]);
}

void useLensMarks(GLuint program, int windowWidth, int windowHeight, float radius) {
    useTargetSize(program, windowWidth, windowHeight);
    glUniform1f(at(program, "radius"), radius);
}

void lensMark(float x, float y, const std::array<int, 4>& rgba, bool onModel, float reach) {
    glVertexAttrib4Nub(LENS_COLOUR_ATTRIBUTE, static_cast<GLubyte>(rgba[0]),
                       static_cast<GLubyte>(rgba[1]), static_cast<GLubyte>(rgba[2]),
                       onModel ? 255 : 0);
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
