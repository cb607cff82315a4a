#include "app/frame.h"

#include "app/window.h"
#include "lens/lens.h"
#include "overlay/overlays.h"
#include "resolve/resolve_control.h"
#include "scene/cube.h"
#include "scene/model.h"
#include "shading/shading.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include <cmath>

using namespace ext;

namespace {
constexpr double SPIN_PERIOD_SECONDS = 360.0;
}

void (*drawOffscreenModel)() = drawModel;
void (*presentFrame)() = [] { glutSwapBuffers(); };
void (*offscreenPass)(const SpinAngles& angles) = renderOffscreenPass;

SpinAngles spinAngles(double elapsedSeconds) {
    const float a = static_cast<float>(std::fmod(elapsedSeconds, SPIN_PERIOD_SECONDS)) * 10.0f;
    return {a * 0.5f, a, a * 0.7f};
}

void useOffscreenCamera() {
    glViewport(0, 0, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -6.0f);
}

void drawSpinningModel(const SpinAngles& angles) {
    glPushMatrix();
    glRotatef(angles.aboutX, 1.0f, 0.0f, 0.0f);
    glRotatef(angles.aboutY, 0.0f, 1.0f, 0.0f);
    glRotatef(angles.aboutZ, 0.0f, 0.0f, 1.0f);
    // Half the model's height of 3.15: it turns about its middle.
    glTranslatef(0.0f, -1.575f, 0.0f);
    drawOffscreenModel();
    glPopMatrix();
}

void resolveMultisampleImage() {
    // Colour only: depth stays behind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
    glBlitFramebuffer(0, 0, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT, 0, 0, RENDER_TARGET_WIDTH,
                      RENDER_TARGET_HEIGHT, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void renderOffscreenPass(const SpinAngles& angles) {
    useOffscreenCamera();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaOn ? msaaFramebuffer : resolveFramebuffer);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A single-sampled pass has one sample to shade: it draws as it always has.
    const int shading = msaaOn ? shadingMode : 0;
    beginShading(shading);
    drawSpinningModel(angles);
    endShading(shading);

    if (msaaOn && !resolveByChosenKernel()) {
        resolveMultisampleImage();
    }

    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void onDisplay() {
    // The clock runs on through a pause; the time paused is taken off its reading.
    const SpinAngles angles =
        spinAngles(animationSeconds(animationPause, animationClock.elapsedSeconds()));

    renderClock.start();
    // Without framebuffer objects there is no target to render into: the cube shows
    // renderTexture as it is.
    if (hasFramebufferObjects) {
        offscreenPass(angles);
    }
    renderClock.stop();
    renderToTextureMs = static_cast<float>(renderClock.elapsedMilliseconds());
    // Read while the offscreen pass's framebuffers and clear values are still at hand: this
    // frame's samples, and no framebuffer switch in the middle of the window's drawing.
    LensView lens;
    if (lensShown) {
        lens = lookThroughLens();
    }

    usePerspectiveProjection();
    glTranslatef(0.0f, 0.0f, -orbitDistance);
    glRotatef(orbitAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitAngleY, 0.0f, 1.0f, 0.0f);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glPushMatrix();
    drawTexturedCube();
    glPopMatrix();

    drawStatusOverlay();
    drawFrameRate();
    drawGuideLines();
    // The shading's and the resolve's lines, once their keys are used, below the status lines.
    int modeLines = 0;
    if (shadingLineShown) {
        drawModeStatusLine(shadingStatusLine(), modeLines++);
    }
    if (resolveLineShown) {
        drawModeStatusLine(resolveStatusLine(), modeLines++);
    }
    if (lensShown) {
        drawLensPanel(lens);
    }
    if (keyListShown) {
        drawKeyList(modeLines);
    }

    presentFrame();
}
