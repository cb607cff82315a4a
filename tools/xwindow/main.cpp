// aacube-xwindow: waits for, photographs or closes a top-level window by its title.
//
//   aacube-xwindow wait TITLE SECONDS   exit 0 once the window is on screen
//   aacube-xwindow shot TITLE FILE.png  save the window's picture
//   aacube-xwindow close TITLE          ask the window to close
#include "x11_window.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: aacube-xwindow wait TITLE SECONDS | shot TITLE FILE.png | close TITLE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "aacube-xwindow: cannot open the X display\n");
        return 1;
    }
    const char* command = argv[1];
    const std::string title = argv[2];
    int status = 1;
    if (std::strcmp(command, "wait") == 0 && argc == 4) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[3]));
        while (std::chrono::steady_clock::now() < deadline) {
            if (isViewable(display, findWindowByTitle(display, title))) {
                status = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else if (std::strcmp(command, "shot") == 0 && argc == 4) {
        status =
            writePng(captureWindow(display, findWindowByTitle(display, title)), argv[3]) ? 0 : 1;
    } else if (std::strcmp(command, "close") == 0 && argc == 3) {
        const unsigned long window = findWindowByTitle(display, title);
        if (window != 0) {
            requestClose(display, window);
            status = 0;
        }
    } else {
        status = usage();
    }
    if (status == 1) {
        std::fprintf(stderr, "aacube-xwindow: %s: no window titled \"%s\"\n", command,
                     title.c_str());
    }
    XCloseDisplay(display);
    return status;
}
