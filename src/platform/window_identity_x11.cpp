#ifndef _WIN32
#include "platform/window_identity.h"

#include "platform/window_icon.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <vector>

namespace {

// Xlib takes a property of 32-bit items as an array of long, whatever the size of long.
void setCardinals(Display* display, Window window, const char* property,
                  const std::vector<unsigned long>& values) {
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

}  // namespace

void identifyWindow() {
    Display* display = glXGetCurrentDisplay();
    // freeglut draws into the window itself, so the current drawable is the window.
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    char instance[] = "aacube";
    char windowClass[] = AACUBE_WINDOW_CLASS;
    XClassHint hint{instance, windowClass};
    XSetClassHint(display, window, &hint);
    // freeglut has set WM_CLIENT_MACHINE, which gives the process id its meaning.
    setCardinals(display, window, "_NET_WM_PID", {static_cast<unsigned long>(getpid())});
    setCardinals(display, window, "_NET_WM_ICON",
                 std::vector<unsigned long>(WINDOW_ICON, WINDOW_ICON + WINDOW_ICON_LENGTH));
    XFlush(display);
}
#endif
