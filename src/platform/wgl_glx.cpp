#ifndef _WIN32
#include "platform/wgl.h"

#include <GL/glx.h>

#include <cstring>

namespace {

// True when the space-separated list names `token` exactly.
bool listsToken(const char* list, const char* token) {
    if (list == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(token);
    for (const char* p = list; *p != '\0';) {
        while (*p == ' ') {
            ++p;
        }
        const char* end = p;
        while (*end != '\0' && *end != ' ') {
            ++end;
        }
        if (static_cast<std::size_t>(end - p) == length && std::strncmp(p, token, length) == 0) {
            return true;
        }
        p = end;
    }
    return false;
}

bool displayHas(const char* extension) {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) {
        return false;
    }
    return listsToken(glXQueryExtensionsString(display, DefaultScreen(display)), extension);
}

template <typename Function>
Function glxProc(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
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
    // Like WGL, a lookup is only meaningful with a context current.
    if (name == nullptr || !isContextCurrent()) {
        return nullptr;
    }
    if (std::strncmp(name, "wgl", 3) == 0) {
        return windowSystemProc(name);
    }
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}
#endif
