#include "x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <png.h>

#include <cstdio>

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
    if (image == nullptr) {
        return shot;
    }
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
            out[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<unsigned char>(pixel & image->blue_mask);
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
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void typeKey(Display* display, unsigned long window, unsigned long keysym, bool shift) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x + attributes.width / 2,
                         y + attributes.height / 2, 0);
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

Screenshot reduced(const Screenshot& shot, int factor) {
    if (factor <= 1) {
        return shot;
    }
    Screenshot small;
    small.width = shot.width / factor;
    small.height = shot.height / factor;
    small.rgb.resize(static_cast<std::size_t>(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    for (int dx = 0; dx < factor; ++dx) {
                        sum += shot.at(x * factor + dx, y * factor + dy)[c];
                    }
                }
                small.rgb[(static_cast<std::size_t>(y) * small.width + x) * 3 + c] =
                    static_cast<unsigned char>((sum + factor * factor / 2) / (factor * factor));
            }
        }
    }
    return small;
}

bool writePng(const Screenshot& shot, const std::string& path) {
    if (shot.width <= 0 || shot.height <= 0) {
        return false;
    }
    const bool translucent =
        shot.alpha.size() == static_cast<std::size_t>(shot.width) * shot.height;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // Made before setjmp: a jump back from libpng must not skip its destructor.
    std::vector<unsigned char> row(translucent ? static_cast<std::size_t>(shot.width) * 4 : 0);
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(shot.width),
                     static_cast<png_uint_32>(shot.height), 8,
                     translucent ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < shot.height; ++y) {
            if (!translucent) {
                png_write_row(png, shot.at(0, y));
                continue;
            }
            for (int x = 0; x < shot.width; ++x) {
                const unsigned char* p = shot.at(x, y);
                unsigned char* q = &row[static_cast<std::size_t>(x) * 4];
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                q[3] = shot.alpha[static_cast<std::size_t>(y) * shot.width + x];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}
