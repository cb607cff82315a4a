#include "platform/wgl.h"

bool isContextCurrent() {
    return wglGetCurrentContext() != nullptr;
}
