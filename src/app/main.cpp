#include "app/state.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"

#include <GL/glut.h>

int main(int argc, char** argv) {
    resetState();
    setupWindow(argc, argv);
    setupGlState();
    createRenderTexture();

    DriverInfo info;
    info.collect(nullptr);

    // The animation starts at an angle of about 0 on the first frame, however long start-up took.
    animationClock.start();
    glutMainLoop();
    return 0;
}
