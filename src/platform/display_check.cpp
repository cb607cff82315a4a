/*
 * Works out which display a command line asks for and words the message for when it does not open.
 * The option wins over the environment, and fromOption records which one the message has to blame.
 */
#include "platform/display_check.h"

#include <cstdlib>
#include <cstring>

RequestedDisplay requestedDisplay(int argc, char** argv) {
    RequestedDisplay display;
    // Stops one short of the end, so a trailing -display without a value is passed over and
    // DISPLAY decides.
    for (int i = 1; i + 1 < argc && argv[i] != nullptr; ++i) {
        if (std::strcmp(argv[i], "-display") == 0) {
            display.name = argv[i + 1];
            display.fromOption = true;
            return display;
        }
    }
    const char* variable = std::getenv("DISPLAY");
    display.name = variable != nullptr ? variable : "";
    return display;
}

std::string displayFailureLine(const std::string& program, const RequestedDisplay& display) {
    if (display.name.empty()) {
        return program + ": no display to open, DISPLAY is not set; run " + program +
               " in a desktop session, or set DISPLAY to an X server's display (such as :0)";
    }
    return program + ": cannot open the display \"" + display.name + "\" that " +
           (display.fromOption ? "-display" : "DISPLAY") +
           " names; check that its X server runs and lets you in, or name another";
}
