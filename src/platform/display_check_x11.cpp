/*
 * Tries the display that requestedDisplay picks and closes it again at once; an empty name counts
 * as failure without a try.
 */
#include "platform/display_check.h"

#include <X11/Xlib.h>

#include <iostream>

bool displayOpens(const char* program, int argc, char** argv) {
    const RequestedDisplay display = requestedDisplay(argc, argv);
    Display* opened = display.name.empty() ? nullptr : XOpenDisplay(display.name.c_str());
    if (opened != nullptr) {
        XCloseDisplay(opened);
        return true;
    }
    std::cerr << displayFailureLine(program, display) << "\n";
    return false;
}
