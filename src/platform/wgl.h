#pragma once
// Window-system binding. On Windows these are WGL's own; elsewhere this layer provides the same
// names over GLX, so the rest of the program looks entry points up and sets the swap interval in
// one way on every platform.

#ifdef _WIN32
#include <windows.h>
#define AACUBE_WGL_API WINAPI
#else
#define AACUBE_WGL_API

using BOOL = int;
using HDC = void*;  // on X11 a Display*
using PROC = void (*)();

// Entry point by name for the current context; null without a current context. Window-system
// names ("wgl...") resolve to this layer's GLX-backed functions, or null for one it does not
// provide. Any other name goes to glXGetProcAddressARB, which gives an address for every "gl..."
// name, provided by the driver or not (calling one the driver lacks does nothing). So over GLX a
// missing GL entry point is not null: what the driver supports is told by its extension list.
PROC wglGetProcAddress(const char* name);
#endif

using PFNWGLSWAPINTERVALEXTPROC = BOOL(AACUBE_WGL_API*)(int interval);
using PFNWGLGETSWAPINTERVALEXTPROC = int(AACUBE_WGL_API*)();
using PFNWGLGETEXTENSIONSSTRINGARBPROC = const char*(AACUBE_WGL_API*)(HDC deviceContext);

// True while a GL context is current on this thread.
bool isContextCurrent();

// The kind of function that looks entry points up by name; wglGetProcAddress is the real one.
using ProcLookup = PROC (*)(const char* name);

// A looked-up address as the entry point's own function type. Windows declares PROC with a result
// type, so the conversion goes through void (*)(), the form compilers take as meant.
template <typename Function>
Function procAs(PROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Sets the current window's swap interval through the window system's own swap control, for a
// driver whose GL extension list does not name WGL_EXT_swap_control. Over GLX that is the swap
// control the display's own extension list offers, which GL extension lists never name:
// GLX_EXT_swap_control, else GLX_MESA_swap_control, else GLX_SGI_swap_control; the list
// ("wglGetExtensionsStringARB") and the GLX functions are looked up with `lookup`. WGL names its
// swap control in the GL extension list, where loadExtensions finds it, so on Windows this does
// nothing. False when nothing was set.
bool setWindowSystemSwapInterval(int interval, ProcLookup lookup);
