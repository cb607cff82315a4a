/*
 * Turns keys and pointer events into changes of the shared state that onDisplay reads for the next
 * frame. The polygon style goes to GL at once; the shading, resolve and lens keys are passed on to
 * their own modules. A drag spans several calls: onMouseButton notes which button is down and
 * where, and onMouseMotion turns each later position into a difference from the one before.
 */
#include "app/input.h"

#include "resolve/resolve_control.h"
#include "shading/shading.h"
#include "lens/lens.h"
#include "shared/state.h"

#include <GL/glut.h>

#include <cstdlib>
#include <iostream>

namespace {

constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_SPACE = 32;
// Dragging 10 pixels changes the camera's distance by 2 units.
constexpr float ZOOM_PER_PIXEL = 0.2f;

// Filled, lines, points; only filled drawing keeps the depth test and back-face culling.
void applyPolygonStyle() {
    // polygonStyle indexes this table, so it must stay within 0 to 2; the D key's % 3 keeps it
    // there.
    const GLenum modes[] = {GL_FILL, GL_LINE, GL_POINT};
    glPolygonMode(GL_FRONT_AND_BACK, modes[polygonStyle]);
    if (polygonStyle == 0) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
}

// Where the lens looks, whatever the buttons do.
void recordPointer(int x, int y) {
    pointerX = x;
    pointerY = y;
}

}  // namespace

void onKeyboard(unsigned char key, int, int) {
    switch (key) {
        case KEY_ESCAPE:
            // exit does not return, so no break follows; it runs the atexit handlers,
            // releaseGlObjects among them.
            std::exit(0);
        case KEY_SPACE:
            // Without framebuffer objects there is only one path, and the line says which.
            if (hasFramebufferObjects) {
                msaaOn = !msaaOn;
            }
            std::cout << "MSAA mode: " << (msaaOn ? shownSampleCount() : 0) << std::endl;
            break;
        case 'd':
        case 'D':
            polygonStyle = (polygonStyle + 1) % 3;
            applyPolygonStyle();
            break;
        case 'p':
        case 'P':
            // animationClock is not stopped, so togglePause is given its reading at the moment of
            // the key press.
            togglePause(animationPause, animationClock.elapsedSeconds());
            break;
        case 's':
        case 'S':
            cycleShadingMode();
            break;
        case 'h':
        case 'H':
            keyListShown = !keyListShown;
            break;
        case 'l':
        case 'L':
            lensShown = !lensShown;
            break;
        case 'r':
        case 'R':
            pressResolveKey();
            break;
        case '[':
            pressRadiusKey(false);
            break;
        case ']':
            pressRadiusKey(true);
            break;
        case '+':
        case '=':
            zoomLens(true);
            break;
        case '-':
            zoomLens(false);
            break;
        case 'k':
        case 'K':
            if (lensShown) {
                toggleLensPin();
            }
            break;
        default:
            break;
    }
}

void onSpecialKey(int key, int, int) {
    if (key == GLUT_KEY_F1) {
        keyListShown = !keyListShown;
    }
}

void onMouseButton(int button, int state, int x, int y) {
    recordPointer(x, y);
    // Set on press and release alike, so the first motion of a drag is measured from where the
    // button went down and the view does not jump.
    lastMouseX = static_cast<float>(x);
    lastMouseY = static_cast<float>(y);
    if (button == GLUT_LEFT_BUTTON) {
        leftDragging = state == GLUT_DOWN;
    } else if (button == GLUT_RIGHT_BUTTON) {
        rightDragging = state == GLUT_DOWN;
    } else if (button == GLUT_MIDDLE_BUTTON && state == GLUT_DOWN && lensShown) {
        // On the press alone: acting on the release as well would undo the pin at once.
        toggleLensPin();
    }
}

void onMouseMotion(int x, int y) {
    recordPointer(x, y);
    if (leftDragging) {
        // One degree per pixel: across turns about Y, up and down about X.
        orbitAngleY += static_cast<float>(x) - lastMouseX;
        orbitAngleX += static_cast<float>(y) - lastMouseY;
        lastMouseX = static_cast<float>(x);
        lastMouseY = static_cast<float>(y);
    }
    if (rightDragging) {
        // Dragging down brings the camera nearer.
        orbitDistance -= (static_cast<float>(y) - lastMouseY) * ZOOM_PER_PIXEL;
        // lastMouseX may stay behind here, because pressing the left button records both
        // coordinates afresh before an orbit starts.
        lastMouseY = static_cast<float>(y);
    }
}

void onPassiveMotion(int x, int y) {
    recordPointer(x, y);
}
