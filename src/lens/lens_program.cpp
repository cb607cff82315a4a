#include "lens/lens_program.h"

#include "driverinfo/capabilities.h"
#include "lens/lens_caption.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

using namespace ext;

namespace {

const char* const VERTEX_SOURCE = R"(#version 150
in vec2 position;
in vec3 sampleOf;
uniform vec2 targetSize;
flat out ivec3 fetched;
void main() {
    gl_Position = vec4(position / targetSize * 2.0 - 1.0, 0.0, 1.0);
    fetched = ivec3(sampleOf + 0.5);
}
)";

const char* const FRAGMENT_SOURCE = R"(#version 150
uniform sampler2DMS samples;
uniform int showOnModel;
uniform float clearedDepth;
flat in ivec3 fetched;
out vec4 fragColor;
void main() {
    vec4 value = texelFetch(samples, fetched.xy, fetched.z);
    if (showOnModel != 0) {
        fragColor = vec4(value.r < clearedDepth ? 1.0 : 0.0);
    } else {
        fragColor = vec4(value.rgb, 1.0);
    }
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
        glBindAttribLocation(program, LENS_SAMPLE_ATTRIBUTE, "sampleOf");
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
        glUniform1i(glGetUniformLocation(program, "samples"), 0);
        glUseProgram(0);
    }
    return program;
}

void useLensProgram(GLuint program, int width, int height, bool showOnModel, float clearedDepth) {
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "targetSize"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program, "showOnModel"), showOnModel ? 1 : 0);
    glUniform1f(glGetUniformLocation(program, "clearedDepth"), clearedDepth);
}

void lensVertex(float x, float y, int texelX, int texelY, int sample) {
    glVertexAttrib3f(LENS_SAMPLE_ATTRIBUTE, static_cast<float>(texelX), static_cast<float>(texelY),
                     static_cast<float>(sample));
    // Attribute 0 last: in a compatibility context it stands for glVertex and ends the vertex.
    glVertexAttrib2f(LENS_POSITION_ATTRIBUTE, x, y);
}
