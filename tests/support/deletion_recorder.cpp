// Linked into a build of the program that says on standard error which GL objects it deletes.
// The program calls glDeleteTextures directly and the framebuffer and renderbuffer deletions
// through the addresses that glXGetProcAddressARB gives; this file defines both symbols, so the
// executable's calls come here first, and forwards them to the system's own.
//
// One line per call: the function, then "0" for name 0, "deleted" when the name was a live object
// before the call and is none after it, or "not deleted" otherwise (no context current, or a
// stale name).
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

using GetProcAddress = __GLXextFuncPtr (*)(const GLubyte*);
using DeleteNames = void (*)(GLsizei, const GLuint*);
using IsName = GLboolean (*)(GLuint);

GetProcAddress systemGetProcAddress() {
    static const auto real =
        reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    return real;
}

template <typename Function>
Function systemProc(const char* name) {
    return reinterpret_cast<Function>(
        systemGetProcAddress()(reinterpret_cast<const GLubyte*>(name)));
}

void deleteRecorded(const char* function, DeleteNames deleteNames, IsName isName, GLsizei count,
                    const GLuint* names) {
    for (GLsizei i = 0; i < count; ++i) {
        const GLuint name = names[i];
        const bool before = name != 0 && isName(name) == GL_TRUE;
        deleteNames(1, &name);
        const bool after = name != 0 && isName(name) == GL_TRUE;
        std::fprintf(stderr, "%s %s\n", function,
                     name == 0 ? "0" : (before && !after ? "deleted" : "not deleted"));
    }
    std::fflush(stderr);
}

void APIENTRY recordedDeleteFramebuffers(GLsizei count, const GLuint* names) {
    static const auto real = systemProc<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    static const auto isFramebuffer = systemProc<PFNGLISFRAMEBUFFERPROC>("glIsFramebuffer");
    deleteRecorded("glDeleteFramebuffers", real, isFramebuffer, count, names);
}

void APIENTRY recordedDeleteRenderbuffers(GLsizei count, const GLuint* names) {
    static const auto real = systemProc<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    static const auto isRenderbuffer = systemProc<PFNGLISRENDERBUFFERPROC>("glIsRenderbuffer");
    deleteRecorded("glDeleteRenderbuffers", real, isRenderbuffer, count, names);
}

}  // namespace

extern "C" {

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name) {
    const char* text = reinterpret_cast<const char*>(name);
    if (std::strcmp(text, "glDeleteFramebuffers") == 0) {
        return reinterpret_cast<__GLXextFuncPtr>(&recordedDeleteFramebuffers);
    }
    if (std::strcmp(text, "glDeleteRenderbuffers") == 0) {
        return reinterpret_cast<__GLXextFuncPtr>(&recordedDeleteRenderbuffers);
    }
    return systemGetProcAddress()(name);
}

void APIENTRY glDeleteTextures(GLsizei count, const GLuint* names) {
    static const auto real = reinterpret_cast<DeleteNames>(dlsym(RTLD_NEXT, "glDeleteTextures"));
    deleteRecorded("glDeleteTextures", real, glIsTexture, count, names);
}

}  // extern "C"
