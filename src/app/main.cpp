#include "app/extensions.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"
#include "platform/standard_streams.h"

#include <GL/glut.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // First, before anything opens a descriptor that could take a closed one's number.
    openClosedStandardStreams();
    resetState();
    setupWindow(argc, argv);
    // Exit handlers run in reverse order of registration, and glutInit registers freeglut's own,
    // which destroys the window and its context. Registered after it, releaseGlObjects runs
    // first and finds the context still current when ESC quits; after a window close freeglut has
    // already destroyed it, and only the names are reset. No GL object exists before this point.
    std::atexit(releaseGlObjects);
    setupGlState();
    createRenderTexture();

    DriverInfo info;
    info.collect(nullptr);

    loadExtensions(info);
    if (hasFramebufferObjects) {
        createRenderTargets();
    }

    // The animation starts at an angle of about 0 on the first frame, however long start-up took.
    animationClock.start();
    glutMainLoop();
    return 0;
}
