/*
 * On GLX, detaching saves the current display, drawable and context in file-wide variables and
 * reattaching binds those three again; with no display saved, both return false without calling
 * glXMakeCurrent.
 */
#include "support/window_system.h"

#include <GL/glx.h>

namespace {
Display* savedDisplay = nullptr;
GLXDrawable savedDrawable = 0;
GLXContext savedContext = nullptr;
}  // namespace

const char* const WINDOW_SYSTEM_ONLY_EXTENSION = "GLX_ARB_get_proc_address";

HDC currentDeviceContext() {
    return glXGetCurrentDisplay();
}

bool detachCurrentContext() {
    savedDisplay = glXGetCurrentDisplay();
    savedDrawable = glXGetCurrentDrawable();
    savedContext = glXGetCurrentContext();
    return savedDisplay != nullptr && glXMakeCurrent(savedDisplay, 0, nullptr);
}

bool reattachContext() {
    return savedDisplay != nullptr && glXMakeCurrent(savedDisplay, savedDrawable, savedContext);
}
