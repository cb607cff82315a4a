#pragma once
// GL functions above OpenGL 1.1 that the tools and tests call directly (buffer objects, queries).
// Windows' opengl32 exports none of them, so they are looked up at run time like the program's
// extension entry points, on every platform alike. The pointers live in a namespace of their own:
// a global of the GL name would interpose the system GL library's own export on Linux. All are
// null until loadGlFunctions runs.

#include "platform/wgl.h"

#include <GL/gl.h>
#include <GL/glext.h>

// X(type, name), in lookup order.
#define AACUBE_GL_FUNCTIONS(X)                         \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)               \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)         \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)               \
    X(PFNGLBUFFERDATAPROC, glBufferData)               \
    X(PFNGLGENQUERIESPROC, glGenQueries)               \
    X(PFNGLDELETEQUERIESPROC, glDeleteQueries)         \
    X(PFNGLBEGINQUERYPROC, glBeginQuery)               \
    X(PFNGLENDQUERYPROC, glEndQuery)                   \
    X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv) \
    X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v)

namespace glfn {

#define AACUBE_DECLARE_GL_FUNCTION(type, name) extern type name;
AACUBE_GL_FUNCTIONS(AACUBE_DECLARE_GL_FUNCTION)
#undef AACUBE_DECLARE_GL_FUNCTION

}  // namespace glfn

// Looks every function up for the current context with wglGetProcAddress. True when all were
// found; those missing stay null. Over GLX every name resolves, so whether the driver offers a
// function is told by its version or extension list, not by this.
bool loadGlFunctions();
