/*
 * On WGL, detaching saves the current device context and rendering context in file-wide variables
 * and reattaching binds that pair again; with no rendering context saved, both return false.
 */
#include "support/window_system.h"

namespace {
HDC savedDeviceContext = nullptr;
HGLRC savedContext = nullptr;
}  // namespace

const char* const WINDOW_SYSTEM_ONLY_EXTENSION = "WGL_ARB_extensions_string";

HDC currentDeviceContext() {
    return wglGetCurrentDC();
}

bool detachCurrentContext() {
    savedDeviceContext = wglGetCurrentDC();
    savedContext = wglGetCurrentContext();
    return savedContext != nullptr && wglMakeCurrent(nullptr, nullptr);
}

bool reattachContext() {
    return savedContext != nullptr && wglMakeCurrent(savedDeviceContext, savedContext);
}
