#include "lens/lens_program.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

using namespace ext;

namespace {

const char* const VERTEX_SOURCE = R"(#version 150
in vec2 position;
in vec3 markOf;
in vec2 markCentre;
uniform vec2 targetSize;
flat out ivec3 mark;
flat out vec2 centre;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
    mark = ivec3(floor(markOf + 0.5));
    centre = markCentre;
}
)";

// texel holds whole numbers in floats, which every GL can set.
const char* const FRAGMENT_SOURCE = R"(#version 150
uniform sampler2DMS colours;
uniform sampler2DMS depths;
uniform int marks;
uniform int sampleCount;
uniform int byDepth;
uniform float clearedDepth;
uniform vec4 clearColour;
uniform vec2 texel;
uniform float radius;
flat in ivec3 mark;
flat in vec2 centre;
out vec4 fragColor;

bool onModel(ivec2 t, int i) {
    if (byDepth != 0) {
        return texelFetch(depths, t, i).r < clearedDepth;
    }
    vec4 c = texelFetch(colours, t, i);
    return any(greaterThan(abs(c - clearColour), vec4(0.5 / 255.0)));
}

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
    bool model = onModel(mark.xy, mark.z);
    // A disc on the model, a square off it: told apart by shape as well as colour.
    float reach = model ? length(d) : max(abs(d.x), abs(d.y));
    if (reach <= radius) {
        fragColor = reach > radius - 1.25 ? vec4(0.1, 0.1, 0.1, 1.0)
                                          : vec4(texelFetch(colours, mark.xy, mark.z).rgb, 1.0);
        return;
    }
    discard;
}
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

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
    const GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_SOURCE);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glBindAttribLocation(program, LENS_POSITION_ATTRIBUTE, "position");
        glBindAttribLocation(program, LENS_MARK_ATTRIBUTE, "markOf");
        glBindAttribLocation(program, LENS_CENTRE_ATTRIBUTE, "markCentre");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Attached shaders go with the program; deleting them now leaves nothing else to release.
    // Deleting name 0 is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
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
