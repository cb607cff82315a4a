#include "overlay/overlays.h"

#include "overlay/overlay_text.h"
#include "overlay/text.h"
#include "shared/state.h"
#include "shared/stopwatch.h"

#include <GL/glu.h>
#include <GL/glut.h>

void* const overlayFont = GLUT_BITMAP_8_BY_13;

namespace {

// How much of the picture under the key list its backing hides.
constexpr float KEY_LIST_BACKING_ALPHA = 0.75f;

void drawLine(const OverlayLine& line, const float* color) {
    drawText2D(line.text.c_str(), line.x, line.y, color, overlayFont);
}

}  // namespace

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

void drawStatusOverlay() {
    const float white[] = {1, 1, 1, 1};
    beginWindowPixels();
    for (const OverlayLine& line :
         statusOverlayLines(msaaOn, shownSampleCount(), renderToTextureMs, windowHeight)) {
        drawLine(line, white);
    }
    endWindowPixels();
}

void drawGuideLines() {
    const float white[] = {1, 1, 1, 1};
    beginWindowPixels();
    for (const OverlayLine& line : guideLines(animationPause.paused, windowWidth, windowHeight)) {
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

void drawModeStatusLine(const std::string& text, int index) {
    const float white[] = {1, 1, 1, 1};
    beginWindowPixels();
    drawLine(modeStatusLine(text, index, windowHeight), white);
    endWindowPixels();
}

void drawKeyList(int modeLines) {
    const OverlayPanel panel =
        keyListPanel(CONTROLS, CONTROL_COUNT, CONTROLS_HEADING, windowHeight, modeLines);
    if (panel.lines.empty()) {
        return;
    }
    const float white[] = {1, 1, 1, 1};
    beginWindowPixels();
    // A list to read whatever lies under it and however near the cube has come: filled, blended,
    // in front of everything. The lighting group too, since with colour material on the backing's
    // colour would become the cube's material.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT |
                 GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, KEY_LIST_BACKING_ALPHA);
    glRecti(panel.left, panel.bottom, panel.right, panel.top);
    for (const OverlayLine& line : panel.lines) {
        drawLine(line, white);
    }
    glPopAttrib();
    endWindowPixels();
}
