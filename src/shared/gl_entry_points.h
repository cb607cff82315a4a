#pragma once
// Entry points looked up at run time, one pointer each, named and called exactly as the GL or WGL
// function. They live in a namespace of their own: on Linux the system GL library exports
// functions of these names, which a global variable of the same name would interpose. Callers
// bring them in with `using namespace ext;`. All are null until their family is loaded:
// loadExtensions loads the program's five, the tools and tests load the others themselves.

#include "platform/wgl.h"

#include <GL/gl.h>
#include <GL/glext.h>

// X(type, name), in lookup order.
#define AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS(X)                                          \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                         \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                           \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                           \
    X(PFNGLFRAMEBUFFERTEXTURE1DPROC, glFramebufferTexture1D)                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                               \
    X(PFNGLFRAMEBUFFERTEXTURE3DPROC, glFramebufferTexture3D)                               \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, glFramebufferTextureLayer)                         \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                         \
    X(PFNGLISFRAMEBUFFERPROC, glIsFramebuffer)                                             \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                       \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                 \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                 \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample)           \
    X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, glGetRenderbufferParameteriv)                   \
    X(PFNGLISRENDERBUFFERPROC, glIsRenderbuffer)

#define AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS(X)             \
    X(PFNGLTEXIMAGE2DMULTISAMPLEPROC, glTexImage2DMultisample) \
    X(PFNGLTEXIMAGE3DMULTISAMPLEPROC, glTexImage3DMultisample) \
    X(PFNGLGETMULTISAMPLEFVPROC, glGetMultisamplefv)           \
    X(PFNGLSAMPLEMASKIPROC, glSampleMaski)

#define AACUBE_SWAP_CONTROL_ENTRY_POINTS(X)          \
    X(PFNWGLSWAPINTERVALEXTPROC, wglSwapIntervalEXT) \
    X(PFNWGLGETSWAPINTERVALEXTPROC, wglGetSwapIntervalEXT)

// Buffer objects and queries (OpenGL 1.5), which the program does not use: the tools and tests
// call them directly, and Windows' opengl32 exports none of them.
#define AACUBE_BUFFER_AND_QUERY_ENTRY_POINTS(X)        \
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

// The shader functions of OpenGL 2.0 that the lens's and the resolve's programs need, and OpenGL
// 1.3's choice of texture unit for the lens's second sampler. No extension names them: whether
// the driver's GLSL will do is told by its version string.
#define AACUBE_SHADER_ENTRY_POINTS(X)                    \
    X(PFNGLCREATESHADERPROC, glCreateShader)             \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)             \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)           \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)             \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)           \
    X(PFNGLATTACHSHADERPROC, glAttachShader)             \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation) \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)               \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)             \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                 \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation) \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                   \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                   \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                   \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                 \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                   \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                 \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)           \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f)         \
    X(PFNGLVERTEXATTRIB4NUBPROC, glVertexAttrib4Nub)

// Sample shading (OpenGL 4.0, or GL_ARB_sample_shading, whose function ends in ARB and is looked
// up where the core name is missing).
#define AACUBE_SAMPLE_SHADING_ENTRY_POINTS(X) X(PFNGLMINSAMPLESHADINGPROC, glMinSampleShading)

namespace ext {

#define AACUBE_DECLARE_ENTRY_POINT(type, name) extern type name;
AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
AACUBE_SWAP_CONTROL_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
AACUBE_BUFFER_AND_QUERY_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
AACUBE_SHADER_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
AACUBE_SAMPLE_SHADING_ENTRY_POINTS(AACUBE_DECLARE_ENTRY_POINT)
#undef AACUBE_DECLARE_ENTRY_POINT

}  // namespace ext

// Each looks every entry point of its family up with `lookup`, in the order above, before testing
// any of them: true when none is null, and a missing one leaves the others found. Only WGL yields
// null for a missing GL entry point; over GLX every "gl..." name has an address, and whether the
// driver offers a family is told by its extension list or version, not by these.
bool loadFramebufferObjectEntryPoints(ProcLookup lookup);
bool loadTextureMultisampleEntryPoints(ProcLookup lookup);
bool loadSwapControlEntryPoints(ProcLookup lookup);
bool loadBufferAndQueryEntryPoints(ProcLookup lookup = wglGetProcAddress);
bool loadShaderEntryPoints(ProcLookup lookup);
bool loadSampleShadingEntryPoints(ProcLookup lookup);
