#include "app/extensions.h"

#include "app/gl_entry_points.h"
#include "app/state.h"

#include <iostream>

namespace {

template <typename Function>
void lookUp(Function& entryPoint, const char* name, ProcLookup lookup) {
    entryPoint = procAs<Function>(lookup(name));
}

// Every lookup runs before the first null test, so a missing entry point leaves the others found.
// Only WGL yields null for a missing GL entry point; over GLX every "gl..." name has an address,
// and the extension list alone decides.
#define AACUBE_LOOK_UP(type, name) lookUp(ext::name, #name, lookup);
#define AACUBE_AND_FOUND(type, name) &&ext::name != nullptr

bool loadFramebufferObjects(ProcLookup lookup) {
    AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS(AACUBE_LOOK_UP)
    return true AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS(AACUBE_AND_FOUND);
}

bool loadTextureMultisample(ProcLookup lookup) {
    AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS(AACUBE_LOOK_UP)
    return true AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS(AACUBE_AND_FOUND);
}

bool loadSwapControl(ProcLookup lookup) {
    AACUBE_SWAP_CONTROL_ENTRY_POINTS(AACUBE_LOOK_UP)
    return true AACUBE_SWAP_CONTROL_ENTRY_POINTS(AACUBE_AND_FOUND);
}

bool loadShaders(ProcLookup lookup) {
    AACUBE_SHADER_ENTRY_POINTS(AACUBE_LOOK_UP)
    return true AACUBE_SHADER_ENTRY_POINTS(AACUBE_AND_FOUND);
}

#undef AACUBE_LOOK_UP
#undef AACUBE_AND_FOUND

void printSupport(bool supported, const char* extension) {
    std::cout << (supported ? "Video card supports " : "Video card does NOT support ") << extension
              << "." << std::endl;
}

}  // namespace

void loadExtensions(const DriverInfo& info, ProcLookup lookup) {
    if (info.hasExtension("GL_ARB_framebuffer_object")) {
        hasFramebufferObjects = loadFramebufferObjects(lookup);
        printSupport(hasFramebufferObjects, "GL_ARB_framebuffer_object");
    }

    if (info.hasExtension("GL_ARB_texture_multisample")) {
        hasMultisampleTextures = loadTextureMultisample(lookup);
        printSupport(hasMultisampleTextures, "GL_ARB_texture_multisample");
    }

    // Frames follow each other without waiting for the display's retrace.
    if (info.hasExtension("WGL_EXT_swap_control") && loadSwapControl(lookup)) {
        ext::wglSwapIntervalEXT(0);
        printSupport(true, "WGL_EXT_swap_control");
    } else {
        // GLX drivers name their swap control only in the display's list. The support lines
        // name WGL's extension, so this one says nothing.
        setWindowSystemSwapInterval(0, lookup);
    }

    // Only the lens uses them, and it says itself when it cannot: no line here.
    hasShaderEntryPoints = loadShaders(lookup);
}
