#include "overlay/overlay_text.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusOverlayLines, SayTheStateAtTheLeftCorners) {
    const std::vector<OverlayLine> on = statusOverlayLines(true, 4, 0.5f, 800);
    ASSERT_EQ(on.size(), 3u);
    EXPECT_EQ(on[0].text, "MSAA: 4");
    EXPECT_EQ(on[1].text, "Render-To-Texture Time: 0.500 ms");
    EXPECT_EQ(on[2].text, "Press SPACE to toggle MSAA.");
    EXPECT_EQ(on[0].x, 1);
    EXPECT_EQ(on[0].y, 787);
    EXPECT_EQ(on[1].x, 1);
    EXPECT_EQ(on[1].y, 774);
    EXPECT_EQ(on[2].x, 1);
    EXPECT_EQ(on[2].y, 1);

    const std::vector<OverlayLine> off = statusOverlayLines(false, 4, 12.34567f, 300);
    EXPECT_EQ(off[0].text, "MSAA: 0 (off)");
    EXPECT_EQ(off[1].text, "Render-To-Texture Time: 12.346 ms");
    EXPECT_EQ(off[0].y, 287);
    EXPECT_EQ(statusOverlayLines(true, 8, 0.0f, 20)[0].text, "MSAA: 8");
    EXPECT_EQ(statusOverlayLines(true, 8, 0.0f, 20)[1].text, "Render-To-Texture Time: 0.000 ms");
    // A window lower than two lines puts them below its bottom edge.
    EXPECT_LT(statusOverlayLines(true, 4, 0.0f, 20)[1].y, 0);
}

TEST(FrameRateLine, EndsAtTheRightEdge) {
    const struct {
        const char* text;
        int width;
        int x;
    } cases[] = {
        {"60.0 FPS", 800, 800 - 64}, {"1000.0 FPS", 800, 800 - 80}, {"12345.6 FPS", 800, 800 - 88},
        {"0.0 FPS", 640, 640 - 56},  {"60.0 FPS", 40, -24},  // narrower than the text
    };
    for (const auto& c : cases) {
        const OverlayLine line = frameRateLine(c.text, c.width, 480);
        EXPECT_EQ(line.x, c.x) << c.text;
        EXPECT_EQ(line.y, 467);
        EXPECT_EQ(line.text, c.text);
    }
}

TEST(FormatFrameRate, OneDecimalAndEveryIntegerDigit) {
    EXPECT_EQ(formatFrameRate(60, 1.0), "60.0 FPS");
    EXPECT_EQ(formatFrameRate(1234, 1.0), "1234.0 FPS");
    EXPECT_EQ(formatFrameRate(100000, 1.0), "100000.0 FPS");
    EXPECT_EQ(formatFrameRate(1, 2.0), "0.5 FPS");
    EXPECT_EQ(formatFrameRate(61, 1.016), "60.0 FPS");
    EXPECT_EQ(formatFrameRate(1, 1.0e7), "0.0 FPS");
}

TEST(RefreshFrameRate, CountsUntilASecondHasPassed) {
    FrameRateCounter counter;
    EXPECT_EQ(counter.text, "0.0 FPS");
    EXPECT_EQ(counter.frameCount, 0);

    // The first frame reads from the counter's origin: a long time, so it refreshes at once.
    counter.frameCount = 1;
    EXPECT_TRUE(refreshFrameRate(counter, 5000.0));
    EXPECT_EQ(counter.text, "0.0 FPS");
    EXPECT_EQ(counter.frameCount, 0);

    // Then frames are counted, and the text stays, for as long as less than a second has gone.
    for (int frame = 1; frame <= 59; ++frame) {
        counter.frameCount = frame;
        EXPECT_FALSE(refreshFrameRate(counter, frame / 60.0));
        EXPECT_EQ(counter.text, "0.0 FPS");
    }
    counter.frameCount = 60;
    EXPECT_TRUE(refreshFrameRate(counter, 1.0));
    EXPECT_EQ(counter.text, "60.0 FPS");
    EXPECT_EQ(counter.frameCount, 0);

    // A frame that takes longer than a second refreshes with a rate below 1.
    counter.frameCount = 1;
    EXPECT_TRUE(refreshFrameRate(counter, 2.0));
    EXPECT_EQ(counter.text, "0.5 FPS");
}

TEST(KeyListPanel, PutsTheTermsInAColumnAndTheirMeaningsBesideIt) {
    const Control controls[] = {
        {"x", "", "first"},
        {"long term", "", "second, longer"},
        {"yz", "", "third"},
    };
    const OverlayPanel panel = keyListPanel(controls, 3, "Heading", 500);
    ASSERT_EQ(panel.lines.size(), 7u);
    EXPECT_EQ(panel.lines[0].text, "Heading");
    const char* const texts[] = {"x", "first", "long term", "second, longer", "yz", "third"};
    for (int i = 0; i < 6; ++i) {
        const OverlayLine& line = panel.lines[1 + i];
        EXPECT_EQ(line.text, texts[i]);
        // Terms under the heading; meanings two glyphs right of the longest term.
        EXPECT_EQ(line.x, i % 2 == 0 ? panel.lines[0].x : panel.lines[0].x + 8 * 11) << i;
        // One row down per control, 16 pixels.
        EXPECT_EQ(line.y, panel.lines[0].y - 16 * (1 + i / 2)) << i;
    }
    // The backing holds every glyph with room to spare: 2 pixels below the baseline, 11 above,
    // 8 a character.
    EXPECT_EQ(panel.left, 0);
    EXPECT_GE(panel.lines[0].x, panel.left + 4);
    EXPECT_GE(panel.top, panel.lines[0].y + 11 + 4);
    EXPECT_LE(panel.bottom, panel.lines[5].y - 2 - 4);
    EXPECT_GE(panel.right, panel.lines[4].x + 8 * 14 + 4);
    // Below the status lines, whose lower one has its baseline 26 pixels from the top.
    EXPECT_LE(panel.top, 500 - 26 - 2);
}

TEST(ModeStatusLine, StacksTheModesLinesBelowTheRenderTimeAndTheKeyListBelowThem) {
    // The render time's baseline is 26 pixels from the top; each line 13 further down.
    EXPECT_EQ(modeStatusLine("Resolve: blit", 0, 500).y, 500 - 39);
    EXPECT_EQ(modeStatusLine("Resolve: blit", 1, 500).y, 500 - 52);
    EXPECT_EQ(modeStatusLine("Resolve: blit", 0, 500).x, 1);
    EXPECT_EQ(modeStatusLine("Resolve: blit", 0, 500).text, "Resolve: blit");
    const Control controls[] = {{"a", "", "1"}, {"b", "", "2"}};
    const OverlayPanel none = keyListPanel(controls, 2, "Keys", 500);
    for (int lines = 1; lines <= 2; ++lines) {
        const OverlayPanel below = keyListPanel(controls, 2, "Keys", 500, lines);
        EXPECT_EQ(below.top, none.top - 13 * lines);
        // Clear of the last mode line's descenders, 2 pixels below its baseline.
        EXPECT_LT(below.top, modeStatusLine("", lines - 1, 500).y - 2);
        ASSERT_EQ(below.lines.size(), none.lines.size());
        EXPECT_EQ(below.lines[0].y, none.lines[0].y - 13 * lines);
    }
}

TEST(KeyListPanel, LeavesOutTheRowsThatWouldComeDownToTheKeyHint) {
    const Control controls[] = {{"a", "", "1"}, {"b", "", "2"}, {"c", "", "3"}, {"d", "", "4"}};
    for (int height = 600; height >= -10; --height) {
        const OverlayPanel panel = keyListPanel(controls, 4, "Keys", height);
        if (panel.lines.empty()) {
            EXPECT_EQ(panel.left, panel.right) << height;
            EXPECT_LT(height, 200) << "a window this high has room";
            continue;
        }
        // The heading and the first rows, in order; above the hint's glyphs, 12 pixels high.
        EXPECT_EQ(panel.lines.size() % 2, 1u) << height;
        EXPECT_GE(panel.lines.size(), 3u) << height;
        for (size_t i = 1; i < panel.lines.size(); i += 2) {
            EXPECT_EQ(panel.lines[i].text, std::string(1, static_cast<char>('a' + i / 2)));
        }
        EXPECT_GE(panel.bottom, 13) << height;
        EXPECT_GE(panel.lines.back().y - 2, panel.bottom) << height;
        if (height >= 300) {
            EXPECT_EQ(panel.lines.size(), 9u) << height;
        }
    }
    EXPECT_TRUE(keyListPanel(controls, 4, "Keys", 0).lines.empty());
    EXPECT_TRUE(keyListPanel(controls, 0, "Keys", 800).lines.empty());
}

}  // namespace
