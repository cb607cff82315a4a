#ifndef _WIN32
#include "platform/wgl.h"

#include "platform/extension_string.h"

#include <GL/glx.h>

#include <cstring>

namespace {

bool displayHas(const char* extension) {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return false;
    }
    return namesExtension(glXQueryExtensionsString(display, DefaultScreen(display)), extension);
}

template <typename Function>
Function lookUpAs(ProcLookup lookup, const char* name) {
    return procAs<Function>(lookup(name));
}

const char* getExtensionsString(HDC deviceContext) {
    auto* display = static_cast<Display*>(deviceContext);
    if (display == nullptr) {
        return "";
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    return extensions != nullptr ? extensions : "";
}

// The stand-in for wglSwapIntervalEXT sets the interval as start-up does without it.
BOOL swapInterval(int interval) {
    return setWindowSystemSwapInterval(interval, wglGetProcAddress) ? 1 : 0;
}

int getSwapIntervalExt() {
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (drawable == 0) {
        return 0;
    }
    unsigned int interval = 0;
    glXQueryDrawable(glXGetCurrentDisplay(), drawable, GLX_SWAP_INTERVAL_EXT, &interval);
    return static_cast<int>(interval);
}

int getSwapIntervalMesa() {
    auto getInterval =
        lookUpAs<PFNGLXGETSWAPINTERVALMESAPROC>(wglGetProcAddress, "glXGetSwapIntervalMESA");
    return getInterval != nullptr ? getInterval() : 0;
}

PROC windowSystemProc(const char* name) {
    if (std::strcmp(name, "wglGetExtensionsStringARB") == 0) {
        return reinterpret_cast<PROC>(&getExtensionsString);
    }
    const bool isSet = std::strcmp(name, "wglSwapIntervalEXT") == 0;
    const bool isGet = std::strcmp(name, "wglGetSwapIntervalEXT") == 0;
    if (!isSet && !isGet) {
        return nullptr;
    }
    if (displayHas("GLX_EXT_swap_control")) {
        return isSet ? reinterpret_cast<PROC>(&swapInterval)
                     : reinterpret_cast<PROC>(&getSwapIntervalExt);
    }
    if (displayHas("GLX_MESA_swap_control")) {
        return isSet ? reinterpret_cast<PROC>(&swapInterval)
                     : reinterpret_cast<PROC>(&getSwapIntervalMesa);
    }
    return nullptr;
}

}  // namespace

bool isContextCurrent() {
    return glXGetCurrentContext() != nullptr;
}

PROC wglGetProcAddress(const char* name) {
    // Like WGL, a lookup is only meaningful with a context current. Past that, GLX has an
    // address for every "gl..." name: there is no null to pass on for a missing one.
    if (name == nullptr || !isContextCurrent()) {
        return nullptr;
    }
    if (std::strncmp(name, "wgl", 3) == 0) {
        return windowSystemProc(name);
    }
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

bool setWindowSystemSwapInterval(int interval, ProcLookup lookup) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    auto getExtensions =
        lookUpAs<PFNWGLGETEXTENSIONSSTRINGARBPROC>(lookup, "wglGetExtensionsStringARB");
    if (display == nullptr || drawable == 0 || getExtensions == nullptr) {
        return false;
    }
    const char* offered = getExtensions(display);
    // EXT first: it sets the interval of this window's drawable and takes 0 by its definition.
    if (namesExtension(offered, "GLX_EXT_swap_control")) {
        if (auto set = lookUpAs<PFNGLXSWAPINTERVALEXTPROC>(lookup, "glXSwapIntervalEXT")) {
            set(display, drawable, interval);
            return true;
        }
    }
    if (interval >= 0 && namesExtension(offered, "GLX_MESA_swap_control")) {
        auto set = lookUpAs<PFNGLXSWAPINTERVALMESAPROC>(lookup, "glXSwapIntervalMESA");
        if (set != nullptr && set(static_cast<unsigned int>(interval)) == 0) {
            return true;
        }
    }
    // The SGI extension's own text refuses 0, but drivers that offer nothing else may take it.
    if (namesExtension(offered, "GLX_SGI_swap_control")) {
        auto set = lookUpAs<PFNGLXSWAPINTERVALSGIPROC>(lookup, "glXSwapIntervalSGI");
        if (set != nullptr && set(interval) == 0) {
            return true;
        }
    }
    return false;
}
#endif
