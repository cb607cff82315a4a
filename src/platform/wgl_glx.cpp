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
Function glxProc(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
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

BOOL swapIntervalExt(int interval) {
    auto setInterval = glxProc<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT");
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (setInterval == nullptr || drawable == 0) {
        return 0;
    }
    setInterval(glXGetCurrentDisplay(), drawable, interval);
    return 1;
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

BOOL swapIntervalMesa(int interval) {
    auto setInterval = glxProc<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA");
    if (setInterval == nullptr || interval < 0) {
        return 0;
    }
    return setInterval(static_cast<unsigned int>(interval)) == 0 ? 1 : 0;
}

int getSwapIntervalMesa() {
    auto getInterval = glxProc<PFNGLXGETSWAPINTERVALMESAPROC>("glXGetSwapIntervalMESA");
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
        return isSet ? reinterpret_cast<PROC>(&swapIntervalExt)
                     : reinterpret_cast<PROC>(&getSwapIntervalExt);
    }
    if (displayHas("GLX_MESA_swap_control")) {
        return isSet ? reinterpret_cast<PROC>(&swapIntervalMesa)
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
