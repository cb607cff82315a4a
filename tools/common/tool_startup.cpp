/*
 * Opens the GLUT window before any GL work, because the state, texture, driver query and entry
 * points need its context.
 */
#include "tool_startup.h"

#include "app/extensions.h"
#include "app/state.h"
#include "app/window.h"

#include <GL/glut.h>

#include <string>

DriverInfo startUpWithoutLoop(const char* title, int width, int height) {
    resetState();
    // glutInit takes writable argument strings, so the title is copied.
    std::string name = title;
    int argc = 1;
    char* argv[] = {&name[0], nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(100, 100);
    glutCreateWindow(title);
    glutDisplayFunc([] {});
    glutReshapeFunc(onReshape);
    setupGlState();
    createRenderTexture();
    DriverInfo info;
    info.collect(nullptr);
    // Silences only loadExtensions; std::cout is restored on return.
    QuietCout quiet;
    loadExtensions(info);
    return info;
}
