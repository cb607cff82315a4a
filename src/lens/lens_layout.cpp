/*
 * Computes the lens's geometry in whole pixels from the window's size, the span and the extent of
 * the hint lines. lensLayout() must come first, since lensSideBoxes() works from its result. Both
 * try the lowest position and, if that would run into the hints, place everything again higher up.
 */
#include "lens/lens_layout.h"

#include "overlay/overlay_text.h"

#include <algorithm>

namespace {

// Glyphs of the overlay font reach 2 pixels below their baseline and 11 above it.
constexpr int DESCENT = 2;
constexpr int ASCENT = 11;
constexpr int GAP = 4;

}  // namespace

int nextLensSpan(int span, bool zoomIn) {
    int at = 0;
    // Finds the first entry not below span, so a value outside the table still works: 8 lands on
    // 11, from which zooming in gives 7 and out 15.
    while (at < LENS_SPAN_COUNT - 1 && LENS_SPANS[at] < span) {
        ++at;
    }
    at = zoomIn ? std::max(at - 1, 0) : std::min(at + 1, LENS_SPAN_COUNT - 1);
    return LENS_SPANS[at];
}

LensLayout lensLayout(int windowWidth, int windowHeight, int span, int readoutLines) {
    LensLayout layout{};
    layout.lineHeight = OVERLAY_LINE_HEIGHT;
    layout.textRight = windowWidth - LENS_MARGIN;
    layout.textRoom = std::max(0, (windowWidth - 2 * LENS_MARGIN) / OVERLAY_GLYPH_WIDTH);
    // Below the top three lines (the status lines, the frame rate, "Paused").
    const int ceiling = windowHeight - 3 * OVERLAY_LINE_HEIGHT - DESCENT - GAP;
    const int hintsTop = overlayHintsTop() + GAP + LENS_BACKDROP;
    const int hintsRight = overlayHintsRight() + GAP + LENS_BACKDROP;
    // One line more than the readout has, for the caption.
    const int textHeight = DESCENT + GAP + (readoutLines + 1) * OVERLAY_LINE_HEIGHT;
    const int largest = std::min(windowWidth, windowHeight) * 2 / 5;

    const auto place = [&](int bottom) {
        const int room = std::min(largest, ceiling - bottom - LENS_BACKDROP - textHeight);
        // Division rounds down so that texels stay whole pixels: room 240 and span 7 give cell 34
        // and side 238. The floor of 1 covers a room of zero or less.
        layout.cell = std::max(1, room / span);
        layout.panelSide = layout.cell * span;
        layout.panelLeft = windowWidth - LENS_MARGIN - layout.panelSide;
        layout.panelBottom = bottom;
    };
    place(LENS_MARGIN);
    // The second call overwrites all the panel's fields, and the cell may shrink because less
    // height is left. captionY depends on them and so comes after.
    if (layout.panelLeft - LENS_BACKDROP < hintsRight) {
        place(hintsTop);
    }
    layout.captionY = layout.panelBottom + layout.panelSide + LENS_BACKDROP + DESCENT + GAP;
    return layout;
}

LensSideBoxes lensSideBoxes(const LensLayout& layout) {
    const int bottom = layout.panelBottom - LENS_BACKDROP;
    const int top = layout.panelBottom + layout.panelSide + LENS_BACKDROP;
    const int right = layout.panelLeft - LENS_BACKDROP - GAP;
    LensSideBoxes boxes{};
    const auto place = [&](int from) {
        boxes.bottom = from;
        // Half the width left of the panel, less margin and gap, is the last limit: right 150
        // gives (150 - 8 - 4) / 2 = 69, which puts legendLeft at exactly 8.
        boxes.side = std::min({LENS_SIDE_BOX_MOST, top - from, (right - LENS_MARGIN - GAP) / 2});
        boxes.axesLeft = right - boxes.side;
        boxes.legendLeft = boxes.axesLeft - GAP - boxes.side;
    };
    place(bottom);
    // Lifting is needed only where the boxes meet the hints both across and in height. The top
    // stays put, so a lift can make the squares smaller.
    if (boxes.legendLeft < overlayHintsRight() + GAP && bottom < overlayHintsTop() + GAP) {
        place(std::max(bottom, overlayHintsTop() + GAP));
    }
    // Also catches a negative side; the zeroed result tells drawLensSideBoxes() to draw nothing.
    if (boxes.side < LENS_SIDE_BOX_LEAST) {
        return LensSideBoxes{};
    }
    return boxes;
}
