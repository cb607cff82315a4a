/*
 * Opens the window, hooks the callbacks to it and sets the fixed-function GL state and matrices
 * used for drawing. setupWindow comes first, because the GL calls in the other functions need the
 * context it creates. From then on onReshape records the window size in the shared state, and both
 * projection functions derive their viewport and matrices from it. onIdle and onTimer draw nothing
 * themselves; they only ask freeglut for a redisplay.
 */
#include "app/window.h"

#include "app/frame.h"
#include "app/input.h"
#include "platform/window_identity.h"
#include "shared/state.h"

#include <GL/glut.h>
#include <GL/glu.h>
#include <GL/glext.h>

#include <algorithm>

namespace {

char defaultTitle[] = "aacube";

// freeglut hands timer values over as int.
void rearmTimer(int value) {
    onTimer(static_cast<unsigned int>(value));
}

}  // namespace

void setupWindow(int& argc, char** argv) {
    // Takes the options freeglut knows out of argc and argv, which is why both are passed on by
    // reference or pointer and the title is looked up only afterwards.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(100, 100);
    // An empty command line (the kernel may hand over "" as argv[0]) still gets a title.
    const bool hasName = argc > 0 && argv != nullptr && argv[0] != nullptr && argv[0][0] != '\0';
    glutCreateWindow(hasName ? argv[0] : defaultTitle);
    identifyWindow();

    // Callbacks belong to the current window, so they are registered after glutCreateWindow.
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouseButton);
    glutMotionFunc(onMouseMotion);
    glutPassiveMotionFunc(onPassiveMotion);
}

void setupGlState() {
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_MULTISAMPLE);

    // The tracked parameters are chosen before tracking is enabled, because enabling copies the
    // current colour into them at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearStencil(0);
    glClearDepth(1.0);
    // Lets a fragment at an equal depth pass, so a surface drawn again at the same depth replaces
    // the earlier colour.
    glDepthFunc(GL_LEQUAL);

    setupLighting();
}

void setupLighting() {
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    // w = 0: directional. Set under the identity model-view, so it stays fixed to the viewer.
    const GLfloat position[] = {-1.0f, 1.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
}

void createRenderTexture() {
    glGenTextures(1, &renderTexture);
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Set before glTexImage2D, so that specifying level 0 also creates the smaller levels: 256,
    // 128 and so on down to 1, nine in all. With level 0 alone the mipmap minifying filter would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Asking for a redisplay whenever the event queue is empty keeps the animation running without a
// timer.
void onIdle() {
    glutPostRedisplay();
}

void onReshape(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    usePerspectiveProjection();
}

void usePerspectiveProjection() {
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A minimised window reports a height of 0; keep the aspect finite.
    const float aspect =
        static_cast<float>(windowWidth) / static_cast<float>(std::max(windowHeight, 1));
    // Geometry nearer than 1 or farther than 1000 units from the eye is clipped. An 800 x 400
    // window gives an aspect of 2.
    gluPerspective(60.0, aspect, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void useOrthoProjection() {
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixel centres lie at half units: the bottom-left pixel's centre is at (0.5, 0.5).
    glOrtho(0.0, windowWidth, 0.0, windowHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The eye and target must differ, and the line between them must not be vertical: gluLookAt builds
// its axes from a cross product with +Y, which would then be zero.
void aimCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, 0.0, 1.0, 0.0);
}

// A GLUT timer fires once, so each call registers the next. `value` serves as both the delay and
// the argument handed back, which keeps the period constant: 20 fires again after 20 ms with 20.
void onTimer(unsigned int value) {
    glutTimerFunc(value, rearmTimer, static_cast<int>(value));
    glutPostRedisplay();
}
