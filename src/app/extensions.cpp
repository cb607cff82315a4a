#include "app/extensions.h"

#include "driverinfo/capabilities.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <iostream>

namespace {

void printSupport(bool supported, const char* extension) {
    std::cout << (supported ? "Video card supports " : "Video card does NOT support ") << extension
              << "." << std::endl;
}

}  // namespace

void loadExtensions(const DriverInfo& info, ProcLookup lookup) {
    readCapabilities(info);
    if (info.hasExtension("GL_ARB_framebuffer_object")) {
        hasFramebufferObjects = loadFramebufferObjectEntryPoints(lookup);
        printSupport(hasFramebufferObjects, "GL_ARB_framebuffer_object");
    }

    if (info.hasExtension("GL_ARB_texture_multisample")) {
        hasMultisampleTextures = loadTextureMultisampleEntryPoints(lookup);
        printSupport(hasMultisampleTextures, "GL_ARB_texture_multisample");
    }

    // Frames follow each other without waiting for the display's retrace.
    if (info.hasExtension("WGL_EXT_swap_control") && loadSwapControlEntryPoints(lookup)) {
        ext::wglSwapIntervalEXT(0);
        printSupport(true, "WGL_EXT_swap_control");
    } else {
        // GLX drivers name their swap control only in the display's list. The support lines
        // name WGL's extension, so this one says nothing.
        setWindowSystemSwapInterval(0, lookup);
    }

    // Only the lens uses them, and it says itself when it cannot: no line here.
    hasShaderEntryPoints = loadShaderEntryPoints(lookup);
    // The shading modes say on screen what they lack.
    hasSampleShadingEntryPoints = loadSampleShadingEntryPoints(lookup);
}
