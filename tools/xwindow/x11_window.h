#pragma once
// Finding, looking at and closing a top-level window on an X server, for the scripts and tests
// that show the program working without a person at the screen.

#include <cstddef>
#include <string>
#include <vector>

struct _XDisplay;

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // top row first
    // One opacity a pixel, in the order of rgb; empty for an opaque picture.
    std::vector<unsigned char> alpha;

    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

// A direct child of the root window whose name is `title`, or 0.
unsigned long findWindowByTitle(_XDisplay* display, const std::string& title);
// True once the window is mapped and viewable.
bool isViewable(_XDisplay* display, unsigned long window);
// The window's contents; empty when it cannot be read.
Screenshot captureWindow(_XDisplay* display, unsigned long window);
// Asks the window to close, as a window manager's close button does.
void requestClose(_XDisplay* display, unsigned long window);
// Moves the pointer into the window (without a window manager the keyboard follows it), then
// presses and releases the key, with shift held when asked.
void typeKey(_XDisplay* display, unsigned long window, unsigned long keysym, bool shift);
// The picture made `factor` times smaller, each pixel the average of a factor x factor block.
Screenshot reduced(const Screenshot& shot, int factor);
// Writes the picture as an 8-bit RGB PNG file, RGBA when it has an opacity for every pixel.
bool writePng(const Screenshot& shot, const std::string& path);
