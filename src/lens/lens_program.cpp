#include "lens/lens_program.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

using namespace ext;

namespace {

const char* const VERTEX_SOURCE = R"(#version 150
in vec2 position;
uniform vec2 targetSize;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// texel and span hold whole numbers in floats, which every GL can set.
const char* const FRAGMENT_SOURCE = R"(#version 150
uniform sampler2DMS colours;
uniform sampler2DMS depths;
uniform int marks;
uniform int sampleCount;
uniform int byDepth;
uniform float clearedDepth;
uniform vec4 clearColour;
uniform vec2 texel;
uniform vec2 origin;
uniform float cell;
uniform vec4 span;
uniform vec2 positions[32];
uniform float radius;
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
    vec2 p = (gl_FragCoord.xy - origin) / cell;
    vec2 whole = floor(p);
    vec2 at = texel + whole;
    if (any(lessThan(at, span.xy)) || any(greaterThan(at, span.zw))) {
        discard;
    }
    ivec2 t = ivec2(at + 0.5);
    vec2 inCell = (p - whole) * cell;
    for (int i = 0; i < sampleCount; ++i) {
        vec2 d = inCell - positions[i] * cell;
        bool model = onModel(t, i);
        // A disc on the model, a square off it: told apart by shape as well as colour.
        float reach = model ? length(d) : max(abs(d.x), abs(d.y));
        if (reach <= radius) {
            fragColor = reach > radius - 1.25 ? vec4(0.1, 0.1, 0.1, 1.0)
                                              : vec4(texelFetch(colours, t, i).rgb, 1.0);
            return;
        }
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

void useLensMarks(GLuint program, const LensProgramFrame& frame, float left, float bottom,
                  float cell, int originX, int originY, const int* span, const float* positions,
                  float radius) {
    useFrame(program, frame, true);
    glUniform2f(at(program, "texel"), static_cast<float>(originX), static_cast<float>(originY));
    glUniform2f(at(program, "origin"), left, bottom);
    glUniform1f(at(program, "cell"), cell);
    glUniform4f(at(program, "span"), static_cast<float>(span[0]), static_cast<float>(span[1]),
                static_cast<float>(span[2]), static_cast<float>(span[3]));
    glUniform2fv(at(program, "positions"), frame.sampleCount, positions);
    glUniform1f(at(program, "radius"), radius);
}

void drawLensRectangle(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, left, bottom);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, right, bottom);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, right, top);
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, left, top);
    glEnd();
}
