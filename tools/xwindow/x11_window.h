#pragma once
// Finding, looking at and closing a top-level window on an X server, for the scripts and tests
// that show the program working without a person at the screen.

#include "image.h"

#include <string>

struct _XDisplay;

// A window's contents: opaque, top row first.
using Screenshot = Image;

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
