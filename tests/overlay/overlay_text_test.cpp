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

}  // namespace
