#include "app/command_line.h"
#include "app/render_targets.h"
#include "app/startup.h"
#include "app/window.h"
#include "platform/display_check.h"
#include "platform/standard_streams.h"
#include "shared/state.h"

#include <GL/glut.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    // First, before anything opens a descriptor that could take a closed one's number.
    openClosedStandardStreams();
    // Answered without a display, so that they work over ssh and in scripts.
    switch (commandLineRequest(argc, argv)) {
        case CommandLineRequest::Help:
            std::cout << helpText();
            return 0;
        case CommandLineRequest::Version:
            std::cout << versionText();
            return 0;
        case CommandLineRequest::Run:
            break;
    }
    if (!displayOpens("aacube", argc, argv)) {
        return 1;
    }
    resetState();
    setupWindow(argc, argv);
    // Named, then left alone: the program runs as it would without them.
    reportUnknownArguments(argc, argv, std::cerr);
    // Exit handlers run in reverse order of registration, and glutInit registers freeglut's own,
    // which destroys the window and its context. Registered after it, releaseGlObjects runs
    // first and finds the context still current when ESC quits; after a window close freeglut has
    // already destroyed it, and only the names are reset. No GL object exists before this point.
    std::atexit(releaseGlObjects);
    startUpInContext();

    // The animation starts at an angle of about 0 on the first frame, however long start-up took.
    animationClock.start();
    glutMainLoop();
    return 0;
}
