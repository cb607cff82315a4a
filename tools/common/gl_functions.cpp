/*
 * Defines the pointers listed in AACUBE_GL_FUNCTIONS and fills them for the current context.
 */
#include "gl_functions.h"

#include "platform/wgl.h"

namespace glfn {

#define AACUBE_DEFINE_GL_FUNCTION(type, name) type name = nullptr;
AACUBE_GL_FUNCTIONS(AACUBE_DEFINE_GL_FUNCTION)
#undef AACUBE_DEFINE_GL_FUNCTION

}  // namespace glfn

bool loadGlFunctions() {
    bool all = true;
// The lookup stands outside the && so that one missing function does not stop the later lookups.
#define AACUBE_LOOK_UP_GL_FUNCTION(type, name)           \
    glfn::name = procAs<type>(wglGetProcAddress(#name)); \
    all = all && glfn::name != nullptr;
    AACUBE_GL_FUNCTIONS(AACUBE_LOOK_UP_GL_FUNCTION)
#undef AACUBE_LOOK_UP_GL_FUNCTION
    return all;
}
