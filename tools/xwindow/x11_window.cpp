/*
 * Looks up a window by title among the root's direct children, then reads its state or pixels, or
 * sends it input, through Xlib and XTest. The lookup returns 0 for no match, and the state and
 * capture functions accept that 0 as "no window". The error handler is process-wide and stays set
 * once installed; the close and key functions do not install it, so they rely on an earlier lookup
 * having done so.
 */
#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Other clients' windows come and go while we look at them; a request about one that has just
// gone fails, and the request's own result says so. Xlib's default handler would end the process.
int ignoreVanishedWindows(Display*, XErrorEvent*) {
    return 0;
}

void tolerateVanishedWindows() {
    XSetErrorHandler(ignoreVanishedWindows);
}

}  // namespace

// XQueryTree lists children from bottom to top of the stack, so among windows sharing a title the
// lowest one is returned. The match is exact and case-sensitive.
unsigned long findWindowByTitle(Display* display, const std::string& title) {
    tolerateVanishedWindows();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool isViewable(Display* display, unsigned long window) {
    tolerateVanishedWindows();
    XWindowAttributes attributes{};
    // Testing for 0 first avoids a pointless request. A mapped window under an unmapped ancestor
    // is not IsViewable.
    return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

Screenshot captureWindow(Display* display, unsigned long window) {
    tolerateVanishedWindows();
    Screenshot shot;
    XWindowAttributes attributes{};
    if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0) {
        return shot;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                              static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    // The size is set only after this check, so a failed read returns an empty shot.
    if (image == nullptr) {
        return shot;
    }
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = shot.at(x, y);
            // The shifts fit masks 0xff0000, 0xff00 and 0xff: pixel 0x336699 gives 0x33, 0x66,
            // 0x99.
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return shot;
}

void requestClose(Display* display, unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the server delivers the event to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void typeKey(Display* display, unsigned long window, unsigned long keysym, bool shift) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates, whatever its parent. An origin of (100, 50)
    // and a size of 640x480 put the pointer at (420, 290).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x + attributes.width / 2,
                         y + attributes.height / 2, 0);
    // The server must handle the move before the key arrives, since the pointer's position may
    // decide which window receives it.
    XSync(display, False);
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, True, 0);
    }
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, False, 0);
    }
    XSync(display, False);
}
