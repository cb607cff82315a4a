/*
 * Turns two GLSL sources into a linked program, with 0 for any failure. Each source is compiled by
 * itself, and only when both succeed are they attached and linked. Callers own the program that is
 * returned and delete it themselves.
 */
#include "shared/gl_program.h"

#include "shared/gl_entry_points.h"

using namespace ext;

namespace {

GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts as GL_FALSE, so a query that writes nothing counts as a failure.
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    const std::vector<AttributeLocation>& attributes) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex shader failed; the deletes at the end then cover whichever of
    // the two exists.
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        for (const AttributeLocation& attribute : attributes) {
            // Bindings take effect only at the next link, so they are made before it.
            glBindAttribLocation(program, attribute.first, attribute.second);
        }
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Attached shaders go with the program; deleting name 0 is ignored.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}
