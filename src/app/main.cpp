#include "app/extensions.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"

#include <GL/glut.h>

#include <cstdlib>

int main(int argc, char** argv) {
    resetState();
    // Registered before any window or GL object exists, so it runs at every normal exit.
    std::atexit(releaseGlObjects);
    setupWindow(argc, argv);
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
