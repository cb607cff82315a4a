#pragma once
// What the tests need to know of the window system under the GL context: its device context and
// a way to leave the thread without a current context for a while. One source file per system.

#include "platform/wgl.h"

// The device context of the current window, as collect takes it.
HDC currentDeviceContext();
// A name that only the window system's own extension list holds.
extern const char* const WINDOW_SYSTEM_ONLY_EXTENSION;

// Makes no context current, remembering the one that was; true on success.
bool detachCurrentContext();
// Makes the remembered context current again; true on success.
bool reattachContext();

// The swap-interval pair as wglGetProcAddress gives it; null where the window system has none.
struct SwapIntervalFunctions {
    PFNWGLSWAPINTERVALEXTPROC set;
    PFNWGLGETSWAPINTERVALEXTPROC get;
};
inline SwapIntervalFunctions swapIntervalFunctions() {
    return {procAs<PFNWGLSWAPINTERVALEXTPROC>(wglGetProcAddress("wglSwapIntervalEXT")),
            procAs<PFNWGLGETSWAPINTERVALEXTPROC>(wglGetProcAddress("wglGetSwapIntervalEXT"))};
}
