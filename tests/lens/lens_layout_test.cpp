#include "lens/lens_layout.h"

#include "lens/lens_caption.h"
#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(LensSpan, ZoomsThroughFiveSevenElevenAndFifteenStayingAtTheEnds) {
    const struct {
        int span;
        bool zoomIn;
        int next;
    } cases[] = {
        {11, true, 7},   {7, true, 5},  {5, true, 5},   {11, false, 15},
        {15, false, 15}, {5, false, 7}, {7, false, 11}, {15, true, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextLensSpan(c.span, c.zoomIn), c.next) << c.span << " " << c.zoomIn;
    }
}

// A box of window pixels, from the bottom-left corner, right and top exclusive.
struct Box {
    int left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool inside(int width, int height) const {
        return left >= 0 && bottom >= 0 && right <= width && top <= height;
    }
};

// A line of the overlay font: 8 pixels a glyph, 2 below the baseline, 11 above.
Box lineBox(const std::string& text, int x, int y) {
    return {x, y - 2, x + 8 * static_cast<int>(text.size()), y + 11};
}

// The overlays' own texts at their longest, with the frame rate of four digits, and the lines of
// the program's own beside them, paused.
std::vector<Box> overlayBoxes(int width, int height) {
    std::vector<Box> boxes;
    for (const OverlayLine& line : statusOverlayLines(true, 4, 1234.567f, height)) {
        boxes.push_back(lineBox(line.text, line.x, line.y));
    }
    const OverlayLine fps = frameRateLine("9999.9 FPS", width, height);
    boxes.push_back(lineBox(fps.text, fps.x, fps.y));
    for (const OverlayLine& line : guideLines(true, width, height)) {
        boxes.push_back(lineBox(line.text, line.x, line.y));
    }
    return boxes;
}

// The longest caption and a full readout of 4 samples.
LensText longestCaption() {
    return {"Lens: texel 255, 255 - renderbuffer samples cannot be read; resolved texel only",
            "Pinned 255,255: resolved only"};
}
LensText sampleLine() {
    return {"Sample 3 at 0.875, 0.625: 255 255 255 255 depth 1.0000 clear colour",
            "#3 255 255 255 255 1.000 clear"};
}

TEST(LensLayout, KeepsInTheWindowAndOffTheOverlaysAtEverySize) {
    const struct {
        int width, height;
    } sizes[] = {{200, 200}, {320, 320}, {480, 480}, {800, 800}, {1280, 1024}};
    for (const auto& size : sizes) {
        for (int span : LENS_SPANS) {
            const int readout = 5;
            const LensLayout layout = lensLayout(size.width, size.height, span, readout);
            const std::string at = std::to_string(size.width) + " x " +
                                   std::to_string(size.height) + ", " + std::to_string(span) +
                                   " across";
            EXPECT_EQ(layout.panelSide, layout.cell * span) << at;
            // Texels of 2 pixels at the least, in the smallest window at 15 across.
            EXPECT_GE(layout.cell, 2) << at;
            // At most two fifths of the smaller side, and not much less where there is room.
            EXPECT_LE(layout.panelSide, std::min(size.width, size.height) * 2 / 5) << at;
            const Box panel{layout.panelLeft - LENS_BACKDROP, layout.panelBottom - LENS_BACKDROP,
                            layout.panelLeft + layout.panelSide + LENS_BACKDROP,
                            layout.panelBottom + layout.panelSide + LENS_BACKDROP};
            std::vector<Box> lens{panel};
            std::vector<LensText> lines(readout, sampleLine());
            lines.push_back(longestCaption());
            for (int i = 0; i <= readout; ++i) {
                const std::string text = fitText(lines[static_cast<size_t>(i)], layout.textRoom);
                // Whole, or shortened by the rule, never gone.
                ASSERT_FALSE(text.empty()) << at;
                const int y = layout.captionY + (readout - i) * layout.lineHeight;
                const Box box =
                    lineBox(text, layout.textRight - 8 * static_cast<int>(text.size()), y);
                lens.push_back({box.left - 2, box.bottom, box.right + 2, box.top});
                EXPECT_GE(box.bottom, panel.top) << at << ": line " << i << " on the panel";
            }
            // The axes and the sample legend beside the panel: there at every size, square,
            // apart from each other and off the panel and its lines.
            const LensSideBoxes side = lensSideBoxes(layout);
            EXPECT_GE(side.side, LENS_SIDE_BOX_LEAST) << at;
            EXPECT_LE(side.side, LENS_SIDE_BOX_MOST) << at;
            const Box axes{side.axesLeft, side.bottom, side.axesLeft + side.side,
                           side.bottom + side.side};
            const Box legend{side.legendLeft, side.bottom, side.legendLeft + side.side,
                             side.bottom + side.side};
            EXPECT_FALSE(axes.overlaps(legend)) << at;
            for (const Box& box : lens) {
                EXPECT_FALSE(axes.overlaps(box)) << at;
                EXPECT_FALSE(legend.overlaps(box)) << at;
            }
            lens.push_back(axes);
            lens.push_back(legend);
            for (const Box& box : lens) {
                EXPECT_TRUE(box.inside(size.width, size.height)) << at;
                for (const Box& overlay : overlayBoxes(size.width, size.height)) {
                    EXPECT_FALSE(box.overlaps(overlay)) << at;
                }
            }
        }
    }
    // Where there is room the full forms are shown.
    const LensLayout large = lensLayout(800, 800, 11, 5);
    EXPECT_EQ(fitText(longestCaption(), large.textRoom), longestCaption().full);
    EXPECT_EQ(fitText(sampleLine(), large.textRoom), sampleLine().full);
    EXPECT_EQ(large.panelSide, 319);
    EXPECT_EQ(large.panelLeft, 800 - 8 - 319);
    EXPECT_EQ(large.panelBottom, 8);
}

}  // namespace
