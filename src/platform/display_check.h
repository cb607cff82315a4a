#pragma once
// Whether the window system's display opens, asked before freeglut tries it: freeglut's own word
// when it cannot ("failed to open display ''") names neither the cause nor a remedy.

#include <string>

// The display that glutInit would open for a command line.
struct RequestedDisplay {
    std::string name;         // empty when none is named
    bool fromOption = false;  // named by -display rather than by DISPLAY
};

// The value of the first -display option that has one, as freeglut takes it, or else $DISPLAY.
RequestedDisplay requestedDisplay(int argc, char** argv);

// The line, without its line break, that `program` writes when `display` cannot be opened: which
// display it tried (or that DISPLAY is not set) and what to do.
std::string displayFailureLine(const std::string& program, const RequestedDisplay& display);

// True where the display that glutInit would open for this command line opens (and always on
// Windows, which has no display to name); otherwise false, with displayFailureLine on standard
// error.
bool displayOpens(const char* program, int argc, char** argv);
