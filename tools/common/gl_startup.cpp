/*
 * Opens a freeglut window and runs the program's start-up in its context without entering the
 * event loop. The window comes first, because the state reset and the program's start-up then work
 * in the context it makes current. A QuietCout in the loading and start-up functions holds
 * std::cout back until they return, while errors still go to std::cerr.
 */
#include "gl_startup.h"

#include "app/extensions.h"
#include "app/window.h"
#include "shared/state.h"

#include <GL/glut.h>

#include <string>

void openStartUpWindow(const char* title, int width, int height, WindowPlace place) {
    // glutInit takes writable arguments, so the title is copied into a string that outlives the
    // call.
    std::string name = title;
    int argc = 1;
    char* argv[] = {&name[0], nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    // The screen's size is known once freeglut is initialised.
    if (place == WindowPlace::TopRight) {
        glutInitWindowPosition(glutGet(GLUT_SCREEN_WIDTH) - width, 0);
    } else {
        glutInitWindowPosition(100, 100);
    }
    glutCreateWindow(title);
    glutDisplayFunc([] {});
    glutReshapeFunc(onReshape);
}

DriverInfo loadDriverEntryPoints() {
    DriverInfo info;
    info.collect(nullptr);
    QuietCout quiet;
    loadExtensions(info);
    return info;
}

DriverInfo startUpInCurrentContext(RenderTargets targets, MultisampleTextures multisample) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    resetState();
    QuietCout quiet;
    return startUpInContext(targets, multisample);
}

DriverInfo startUpWithoutLoop(const char* title, int width, int height) {
    openStartUpWindow(title, width, height, WindowPlace::Program);
    return startUpInCurrentContext(RenderTargets::NotBuilt);
}

bool startUpWithRenderTargets(const char* title, int width, int height) {
    openStartUpWindow(title, width, height, WindowPlace::Program);
    startUpInCurrentContext(RenderTargets::Built);
    if (!hasFramebufferObjects) {
        std::cerr << title << ": the driver has no framebuffer objects\n";
        return false;
    }
    return true;
}
