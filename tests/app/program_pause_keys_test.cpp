// The pause and the key list of the complete program, used through its window as a person uses
// them: real key events through the X server, and what the window then shows.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

struct Rect {
    int x0, y0, x1, y1;  // screenshot pixels, top-left origin
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Where the overlay texts that change by themselves lie: the render time top-left and the frame
// rate top-right, on the top two lines.
const Rect CHANGING_TEXT{0, 0, 800, 28};
// Where the key list may lie: top left, below the status lines, left of the lens's corner.
const Rect KEY_LIST{0, 28, 500, 400};

// Pixels that differ between the two pictures inside `within`.
int differingPixels(const Screenshot& a, const Screenshot& b, Rect within) {
    if (a.width != b.width || a.height != b.height) {
        return a.width * a.height + 1;
    }
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            differing += within.holds(x, y) && (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]);
        }
    }
    return differing;
}

// Pixels that differ outside the changing texts.
int changedPixels(const Screenshot& a, const Screenshot& b) {
    return differingPixels(a, b, {0, 0, a.width, a.height}) - differingPixels(a, b, CHANGING_TEXT);
}

void wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class PauseAndKeyList : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.start(programPath(),
                                  uniqueInvocationName(programDirectory(), "aacube-pause-keys")));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(
            program.waitForScreen([](const Screenshot& s) { return goldPixels(s) > 1000; }, 30));
    }
    void TearDown() override {
        // The start-up report, and nothing after it: p, h and F1 print nothing.
        EXPECT_EQ(withLimitsMasked(program.standardOutput()),
                  startUpReportWithMultisampleTextures());
        program.closeWindow();
        EXPECT_EQ(program.waitForExit(30), 0);
        EXPECT_EQ(program.standardError(), "");
    }

    // Types p and waits until the picture has held still for a second while new frames came
    // (the render time changes with each), so that the pause has surely begun; returns the picture.
    Screenshot pauseTheSpin() {
        program.typeKey(XK_p);
        Screenshot first;
        Screenshot later;
        program.waitForScreen(
            [&](const Screenshot& s) {
                first = s;
                wait(1.0);
                later = program.screenshot();
                return changedPixels(first, later) == 0 &&
                       differingPixels(first, later, CHANGING_TEXT) > 0;
            },
            30);
        EXPECT_EQ(changedPixels(first, later), 0) << "the picture kept changing";
        return later;
    }

    // Types the key and waits for a picture of which `test` holds.
    Screenshot typeAndWaitFor(unsigned long keysym, bool shift,
                              const std::function<bool(const Screenshot&)>& test) {
        program.typeKey(keysym, shift);
        Screenshot seen;
        program.waitForScreen(
            [&](const Screenshot& s) {
                seen = s;
                return test(s);
            },
            20);
        return seen;
    }

    ProgramSession program;
};

TEST_F(PauseAndKeyList, PHoldsTheCubesPictureAndPAgainLetsItMove) {
    // Two pictures a second apart, frames drawn between them, that agree but for the texts.
    const Screenshot paused = pauseTheSpin();
    EXPECT_GT(goldPixels(paused), 1000);
    wait(1.0);
    const Screenshot later = program.screenshot();
    EXPECT_EQ(changedPixels(paused, later), 0);
    EXPECT_GT(differingPixels(paused, later, CHANGING_TEXT), 0) << "no frame drawn meanwhile";

    typeAndWaitFor(XK_p, true, [&](const Screenshot& s) {  // P
        return changedPixels(s, later) > 3000;
    });
    // And it keeps moving.
    const Screenshot moving = program.screenshot();
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return changedPixels(s, moving) > 3000; }, 20));
}

TEST_F(PauseAndKeyList, HAndF1ShowAndHideTheKeyList) {
    const Screenshot before = pauseTheSpin();
    const struct {
        unsigned long show;
        bool showShift;
        unsigned long hide;
        bool hideShift;
    } ways[] = {
        {XK_h, false, XK_h, false}, {XK_F1, false, XK_F1, false}, {XK_h, true, XK_F1, false}};
    for (const auto& way : ways) {
        // Over the top of the cube, which is white there: the backing darkens it.
        const Screenshot shown = typeAndWaitFor(way.show, way.showShift, [&](const Screenshot& s) {
            return differingPixels(before, s, KEY_LIST) > 30000;
        });
        const int inList = differingPixels(before, shown, KEY_LIST);
        EXPECT_GT(inList, 30000) << way.show;
        // Nothing changes outside the list's corner.
        EXPECT_EQ(changedPixels(before, shown), inList) << way.show;
        const Screenshot hidden = typeAndWaitFor(way.hide, way.hideShift, [&](const Screenshot& s) {
            return changedPixels(before, s) == 0;
        });
        EXPECT_EQ(changedPixels(before, hidden), 0) << way.hide;
    }
}

}  // namespace
