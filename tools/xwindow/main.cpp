// aacube-xwindow: waits for, photographs or closes a top-level window by its title.
//
//   aacube-xwindow wait TITLE SECONDS   exit 0 once the window is on screen
//   aacube-xwindow shot TITLE FILE.png [FACTOR]
//                                       save the window's picture, FACTOR (a whole number from
//                                       1) times smaller, a right or bottom rest of fewer than
//                                       FACTOR pixels left out
//   aacube-xwindow key TITLE KEY        type a key (an X keysym name: space, Escape, d)
//   aacube-xwindow close TITLE          ask the window to close
//   aacube-xwindow id TITLE             print the window's id, as xprop -id takes it
#include "image_png.h"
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
                 "usage: aacube-xwindow wait TITLE SECONDS | shot TITLE FILE.png [FACTOR] |\n"
                 "                      key TITLE KEY | close TITLE | id TITLE\n");
    return 2;
}

// The shot `factor` times smaller, each pixel the average of a factor x factor block; empty when
// the shot is smaller than a block.
Screenshot smaller(const Screenshot& shot, int factor) {
    return boxFilter(
        cropped(shot, 0, 0, shot.width - shot.width % factor, shot.height - shot.height % factor),
        factor);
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
    } else if (std::strcmp(command, "shot") == 0 && (argc == 4 || argc == 5) &&
               (argc == 4 || std::atoi(argv[4]) >= 1)) {
        const int factor = argc == 5 ? std::atoi(argv[4]) : 1;
        const Screenshot shot = captureWindow(display, findWindowByTitle(display, title));
        status = writePng(smaller(shot, factor), argv[3]) ? 0 : 1;
    } else if (std::strcmp(command, "key") == 0 && argc == 4) {
        const unsigned long window = findWindowByTitle(display, title);
        const KeySym key = XStringToKeysym(argv[3]);
        if (window != 0 && key != NoSymbol) {
            typeKey(display, window, key, false);
            status = 0;
        }
    } else if (std::strcmp(command, "close") == 0 && argc == 3) {
        const unsigned long window = findWindowByTitle(display, title);
        if (window != 0) {
            requestClose(display, window);
            status = 0;
        }
    } else if (std::strcmp(command, "id") == 0 && argc == 3) {
        const unsigned long window = findWindowByTitle(display, title);
        if (window != 0) {
            std::printf("0x%lx\n", window);
            status = 0;
        }
    } else {
        status = usage();
    }
    if (status == 1) {
        std::fprintf(stderr, "aacube-xwindow: %s \"%s\" failed\n", command, title.c_str());
    }
    XCloseDisplay(display);
    return status;
}
