/*
 * Asks WGL whether this thread has a context; sets no swap interval.
 */
#include "platform/wgl.h"

bool isContextCurrent() {
    return wglGetCurrentContext() != nullptr;
}

bool setWindowSystemSwapInterval(int, ProcLookup) {
    return false;
}
