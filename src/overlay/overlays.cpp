#include "overlay/overlays.h"

#include "app/state.h"
#include "overlay/overlay_text.h"
#include "overlay/stopwatch.h"
#include "overlay/text.h"

#include <GL/glu.h>
#include <GL/glut.h>

void* const overlayFont = GLUT_BITMAP_8_BY_13;

namespace {

// One unit is one window pixel, origin at the bottom-left corner.
void beginWindowPixels() {
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, windowWidth, 0, windowHeight);
}

void endWindowPixels() {
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void drawLine(const OverlayLine& line, const float* color) {
    drawText2D(line.text.c_str(), line.x, line.y, color, overlayFont);
}

}  // namespace

void drawStatusOverlay() {
    const float white[] = {1, 1, 1, 1};
    beginWindowPixels();
    for (const OverlayLine& line :
         statusOverlayLines(msaaOn, msaaSampleCount, renderToTextureMs, windowHeight)) {
        drawLine(line, white);
    }
    endWindowPixels();
}

void drawFrameRate() {
    // Not started on purpose: the first reading measures from the counter's origin, so the first
    // frame refreshes the text at once.
    static Stopwatch fpsStopwatch;
    static FrameRateCounter fps;
    const float yellow[] = {1, 1, 0, 1};

    ++fps.frameCount;
    beginWindowPixels();
    if (refreshFrameRate(fps, fpsStopwatch.elapsedSeconds())) {
        fpsStopwatch.start();
    }
    drawLine(frameRateLine(fps.text, windowWidth, windowHeight), yellow);
    endWindowPixels();
}
