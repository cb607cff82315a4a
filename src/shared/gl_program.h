#pragma once
// Building a GLSL program from a vertex and a fragment shader, as the lens, the shader resolve and
// the shading modes do. Needs hasShaderEntryPoints; whether the driver's GLSL takes the sources'
// version is the caller's question.

#include <GL/gl.h>

#include <string>
#include <utility>
#include <vector>

// An attribute's name and the location it is bound to before linking.
using AttributeLocation = std::pair<GLuint, const char*>;

// The linked program, or 0 where either shader fails to compile or the program to link; the
// shaders themselves are deleted either way.
GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    const std::vector<AttributeLocation>& attributes = {});
