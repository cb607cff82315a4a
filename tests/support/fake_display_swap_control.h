#pragma once
// A display whose own extension list the test chooses, with GLX swap-control functions that record
// their calls: lookUpWithFakeDisplay stands for wglGetProcAddress and serves the display's list
// ("wglGetExtensionsStringARB") and the three setters from here, everything else from the driver.

#include "platform/wgl.h"

#include <GL/glx.h>

#include <cstring>
#include <string>

namespace fake_display {

// What the display offers, the one setter it lacks (or null), and the calls made: "EXT 0" for
// glXSwapIntervalEXT(current display, current drawable, 0), "MESA 0", "SGI 0"; an EXT call for
// another window is logged as "EXT elsewhere".
inline const char* offered = "";
inline const char* withheld = nullptr;
inline std::string calls;

inline const char* extensionsString(HDC) {
    return offered;
}

inline void swapIntervalExt(Display* display, GLXDrawable drawable, int interval) {
    const bool here = display == glXGetCurrentDisplay() && drawable == glXGetCurrentDrawable();
    calls += here ? "EXT " + std::to_string(interval) + "\n" : "EXT elsewhere\n";
}

inline int swapIntervalMesa(unsigned int interval) {
    calls += "MESA " + std::to_string(interval) + "\n";
    return 0;
}

inline int swapIntervalSgi(int interval) {
    calls += "SGI " + std::to_string(interval) + "\n";
    return 0;
}

inline PROC lookUpWithFakeDisplay(const char* name) {
    if (withheld != nullptr && std::strcmp(name, withheld) == 0) {
        return nullptr;
    }
    const struct {
        const char* name;
        PROC proc;
    } served[] = {
        {"wglGetExtensionsStringARB", reinterpret_cast<PROC>(&extensionsString)},
        {"glXSwapIntervalEXT", reinterpret_cast<PROC>(&swapIntervalExt)},
        {"glXSwapIntervalMESA", reinterpret_cast<PROC>(&swapIntervalMesa)},
        {"glXSwapIntervalSGI", reinterpret_cast<PROC>(&swapIntervalSgi)},
    };
    for (const auto& entry : served) {
        if (std::strcmp(name, entry.name) == 0) {
            return entry.proc;
        }
    }
    return wglGetProcAddress(name);
}

}  // namespace fake_display
