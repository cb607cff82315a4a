/*
 * Draws the sample legend and the direction arrows into the squares that lensSideBoxes() has
 * placed. lensLegendLabels() works out the label places without touching GL, and
 * drawLensSideBoxes() draws what it returns. Labels and arrow letters alike go through centred(),
 * which keeps them within their square. Backdrops are filled before the lines and text, which
 * would otherwise be covered.
 */
#include "lens/lens_legend.h"

#include "overlay/overlay_text.h"
#include "overlay/overlays.h"
#include "overlay/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Glyphs of the overlay font reach 2 pixels below their baseline and 11 above it.
constexpr int DESCENT = 2;
constexpr int ASCENT = 11;
const float PIXEL_COLOR[] = {0.45f, 0.45f, 0.45f};
const float LABEL_COLOR[] = {1.0f, 1.0f, 1.0f, 1.0f};
const float RIGHT_COLOR[] = {1.0f, 0.8f, 0.2f, 1.0f};
const float UP_COLOR[] = {0.3f, 0.85f, 1.0f, 1.0f};

void fillSquare(int left, int bottom, int side) {
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(left + side, bottom);
    glVertex2i(left + side, bottom + side);
    glVertex2i(left, bottom + side);
    glEnd();
}

// A glyph's baseline origin that centres it on (cx, cy), kept inside the square.
LensLabel centred(const std::string& text, double cx, double cy, int left, int bottom, int side) {
    const int width = OVERLAY_GLYPH_WIDTH * static_cast<int>(text.size());
    const int x = static_cast<int>(std::lround(cx - width / 2.0));
    // A glyph spans y - 2 to y + 11, so its middle is 4.5 above the baseline: cy 50 gives 45.5,
    // rounded to 46.
    const int y = static_cast<int>(std::lround(cy - (ASCENT - DESCENT) / 2.0));
    // std::clamp needs its lower bound not above its upper one, so the square must be at least 15
    // pixels high and two pixels wider than the text. The spare pixel on each side keeps glyphs
    // off the edge.
    return {text, std::clamp(x, left + 1, left + side - 1 - width),
            std::clamp(y, bottom + 1 + DESCENT, bottom + side - 1 - ASCENT)};
}

// An arrow of `length` pixels from (cx, cy) along d, with its head and its letter past the tip.
void drawArrow(double cx, double cy, const LensDirection& d, double length, const float* color,
               const char* letter, int left, int bottom, int side) {
    // The geometry here relies on d having length 1; otherwise shaft, head and letter distance
    // would all scale with it.
    const double tipX = cx + d.x * length, tipY = cy + d.y * length;
    const double head = std::max(3.0, length / 3);
    glColor3fv(color);
    glBegin(GL_LINES);
    glVertex2d(cx, cy);
    // The shaft ends half a head short of the tip, so the line does not show beside the point of
    // the triangle.
    glVertex2d(tipX - d.x * head / 2, tipY - d.y * head / 2);
    glEnd();
    glBegin(GL_TRIANGLES);
    // The base corners lie one head back from the tip and half a head to either side, along d
    // turned by a quarter: tip (50, 20), d (1, 0) and head 10 give (40, 25) and (40, 15).
    glVertex2d(tipX, tipY);
    glVertex2d(tipX - d.x * head - d.y * head / 2, tipY - d.y * head + d.x * head / 2);
    glVertex2d(tipX - d.x * head + d.y * head / 2, tipY - d.y * head - d.x * head / 2);
    glEnd();
    const LensLabel label = centred(letter, tipX + d.x * 7, tipY + d.y * 8, left, bottom, side);
    drawText2D(label.text.c_str(), label.x, label.y, color, overlayFont);
}

}  // namespace

std::vector<LensLabel> lensLegendLabels(const std::vector<float>& positions, int left, int bottom,
                                        int side) {
    std::vector<LensLabel> labels;
    // The side of the drawn pixel: a square of 96 leaves 82, so position 0.5 falls at 7 + 41 = 48,
    // the middle.
    const double pixel = side - 2 * LENS_LEGEND_INSET;
    // Steps by pairs, so eight floats give labels 0 to 3. Testing i + 1 drops an unpaired last
    // value and copes with an empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < positions.size(); i += 2) {
        labels.push_back(
            centred(std::to_string(i / 2), left + LENS_LEGEND_INSET + positions[i] * pixel,
                    bottom + LENS_LEGEND_INSET + positions[i + 1] * pixel, left, bottom, side));
    }
    return labels;
}

void drawLensSideBoxes(const LensSideBoxes& boxes, const std::optional<LensAxes>& axes,
                       const std::vector<float>& positions) {
    if (boxes.side == 0) {
        return;
    }
    const int side = boxes.side;
    glColor3f(0.0f, 0.0f, 0.0f);
    // Each square gets its backdrop only when it has content, so a missing one leaves the scene
    // visible there.
    if (axes) {
        fillSquare(boxes.axesLeft, boxes.bottom, side);
    }
    if (!positions.empty()) {
        fillSquare(boxes.legendLeft, boxes.bottom, side);
        // The pixel's outline, its samples' indices at their places over it.
        const float inset = LENS_LEGEND_INSET + 0.5f;
        // The extra half in the inset puts the outline on pixel centres, where one-pixel lines
        // rasterise evenly: side 96 at legendLeft 100 runs from 107.5 to 188.5.
        const float left = boxes.legendLeft + inset, bottom = boxes.bottom + inset;
        const float right = boxes.legendLeft + side - inset, top = boxes.bottom + side - inset;
        glColor3fv(PIXEL_COLOR);
        glBegin(GL_LINE_LOOP);
        glVertex2f(left, bottom);
        glVertex2f(right, bottom);
        glVertex2f(right, top);
        glVertex2f(left, top);
        glEnd();
        for (const LensLabel& label :
             lensLegendLabels(positions, boxes.legendLeft, boxes.bottom, side)) {
            drawText2D(label.text.c_str(), label.x, label.y, LABEL_COLOR, overlayFont);
        }
        glDisable(GL_TEXTURE_2D);
    }
    if (axes) {
        const double cx = boxes.axesLeft + side / 2.0, cy = boxes.bottom + side / 2.0;
        // Leaves room for the letter past the tip: with side 96 the arrow is 28.8 long, and a
        // letter to the right is centred at 48 + 28.8 + 7 = 83.8, still inside.
        const double length = side * 0.3;
        drawArrow(cx, cy, axes->right, length, RIGHT_COLOR, "R", boxes.axesLeft, boxes.bottom,
                  side);
        drawArrow(cx, cy, axes->up, length, UP_COLOR, "U", boxes.axesLeft, boxes.bottom, side);
        glDisable(GL_TEXTURE_2D);
    }
}
