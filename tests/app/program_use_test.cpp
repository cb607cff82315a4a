// The complete program used as a person uses it: real key and mouse events through the X
// server, and what the window then shows.
#include "support/program_session.h"

#include <gtest/gtest.h>

namespace {

std::string uniqueName() {
    return uniqueInvocationName(programDirectory(), "aacube-use");
}

struct Rect {
    int x0, y0, x1, y1;  // screenshot pixels, top-left origin
};

int count(const Screenshot& shot, Rect r, int red, int green, int blue, int tolerance = 0) {
    return countColour(shot, r.x0, r.y0, r.x1, r.y1, red, green, blue, tolerance);
}

// Pixels of the picture that are not black, away from the overlay lines.
int coveredPixels(const Screenshot& shot) {
    return shot.width * (shot.height - 60) -
           count(shot, {0, 30, shot.width, shot.height - 30}, 0, 0, 0, 8);
}

std::vector<bool> coverageMask(const Screenshot& shot) {
    std::vector<bool> mask;
    for (int y = 30; y < shot.height - 30; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            mask.push_back(p[0] > 8 || p[1] > 8 || p[2] > 8);
        }
    }
    return mask;
}

class ProgramInUse : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.start(programPath(), uniqueName()));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(
            program.waitForScreen([](const Screenshot& s) { return goldPixels(s) > 1000; }, 30));
    }
    void TearDown() override {
        if (!ended) {
            program.closeWindow();
            EXPECT_EQ(program.waitForExit(30), 0);
        }
        EXPECT_EQ(program.standardError(), "");
    }

    ProgramSession program;
    bool ended = false;
};

TEST_F(ProgramInUse, FirstFramesShowTheTeapotOnTheCubeWithTheOverlays) {
    const Screenshot shot = program.screenshot();
    ASSERT_EQ(shot.width, 800);
    EXPECT_GT(goldPixels(shot), 5000);
    // The cube's faces: the offscreen image's white background, lit.
    EXPECT_GT(count(shot, {200, 200, 600, 600}, 235, 235, 235, 20), 5000);
    // Over black: the window's corners beside the cube.
    EXPECT_GT(count(shot, {0, 300, 60, 500}, 0, 0, 0), 10000);
    // White status lines top-left, white key hint bottom-left, yellow frame rate top-right.
    EXPECT_GT(count(shot, {0, 0, 260, 27}, 255, 255, 255), 100);
    EXPECT_GT(count(shot, {0, 786, 230, 800}, 255, 255, 255), 100);
    EXPECT_GT(count(shot, {700, 0, 800, 14}, 255, 255, 0), 30);
    EXPECT_EQ(count(shot, {0, 0, 800, 800}, 255, 255, 0),
              count(shot, {640, 0, 800, 14}, 255, 255, 0));
}

TEST_F(ProgramInUse, KeepsDrawingWithoutInput) {
    // The teapot spins on the cube's faces; frames follow each other with nobody touching it.
    const Screenshot first = program.screenshot();
    EXPECT_TRUE(program.waitForScreen(
        [&first](const Screenshot& s) {
            int changed = 0;
            for (size_t i = 0; i < s.rgba.size() && i < first.rgba.size(); ++i) {
                changed += s.rgba[i] != first.rgba[i] ? 1 : 0;
            }
            return changed > 3000;
        },
        20));
}

TEST_F(ProgramInUse, SpaceSwitchesMsaaOffAndOnAgain) {
    const Rect msaaLine{0, 0, 120, 13};
    const int whiteBefore = count(program.screenshot(), msaaLine, 255, 255, 255);
    program.typeKey(XK_space);
    ASSERT_TRUE(program.waitForOutput("MSAA mode: 0\n", 20));
    // "MSAA: 0 (off)" is longer than "MSAA: 4".
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return count(s, msaaLine, 255, 255, 255) > whiteBefore + 20; },
        20));
    program.typeKey(XK_space);
    ASSERT_TRUE(program.waitForOutput("MSAA mode: 0\nMSAA mode: 4\n", 20));
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return count(s, msaaLine, 255, 255, 255) == whiteBefore; }, 20));
    const std::string out = program.standardOutput();
    EXPECT_EQ(out.substr(out.find("Framebuffer complete.\n")),
              "Framebuffer complete.\nMSAA mode: 0\nMSAA mode: 4\n");
}

TEST_F(ProgramInUse, DCyclesWireframePointsAndFilled) {
    const int filled = coveredPixels(program.screenshot());
    program.typeKey(XK_d);
    ASSERT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return coveredPixels(s) < filled / 4; }, 20));
    const int lines = coveredPixels(program.screenshot());
    program.typeKey(XK_d, true);  // D
    ASSERT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return coveredPixels(s) < lines / 4; }, 20));
    program.typeKey(XK_d);
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return coveredPixels(s) > filled * 9 / 10; }, 20));
}

TEST_F(ProgramInUse, LeftDragTurnsTheCubeAndRightDragMovesItNearer) {
    const std::vector<bool> before = coverageMask(program.screenshot());
    program.drag(1, 400, 400, 445, 400);  // 45 degrees about Y
    ASSERT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) {
            const std::vector<bool> after = coverageMask(s);
            int changed = 0;
            for (size_t i = 0; i < after.size(); ++i) {
                changed += after[i] != before[i] ? 1 : 0;
            }
            return changed > static_cast<int>(after.size() / 20);
        },
        20));
    const int near = coveredPixels(program.screenshot());
    program.drag(3, 400, 400, 400, 385);  // 3 units farther
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return coveredPixels(s) < near / 2; }, 20));
    const int far = coveredPixels(program.screenshot());
    program.drag(3, 400, 385, 400, 395);  // 2 units nearer
    EXPECT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return coveredPixels(s) > far * 3 / 2; }, 20));
}

TEST_F(ProgramInUse, OverlaysFollowAResizedWindow) {
    program.resize(500, 360);
    ASSERT_TRUE(program.waitForScreen(
        [](const Screenshot& s) {
            return s.width == 500 && s.height == 360 &&
                   count(s, {420, 0, 500, 14}, 255, 255, 0) > 30 &&
                   count(s, {0, 346, 230, 360}, 255, 255, 255) > 100 &&
                   count(s, {0, 0, 260, 27}, 255, 255, 255) > 100;
        },
        20));
}

TEST_F(ProgramInUse, EscapeEndsTheProgramWithStatusZero) {
    program.typeKey(XK_Escape);
    EXPECT_EQ(program.waitForExit(30), 0);
    ended = true;
}

// Run under the sanitizers too: rounds of everything a person does, then a clean end with nothing
// on standard error (checked as every test here ends). Six rounds, some ten seconds of use, cycle
// through each window width and height below at least once; a fixed count makes every run the
// same soak, however fast the machine.
TEST_F(ProgramInUse, TenSecondsOfUseLeaveNoReport) {
    constexpr int ROUNDS = 6;
    for (int round = 0; round < ROUNDS; ++round) {
        program.typeKey(XK_space);
        program.typeKey(round % 2 == 0 ? XK_d : XK_D, round % 2 == 1);
        program.drag(1, 300, 300, 330 + round % 40, 310);
        program.drag(3, 300, 300, 300, round % 2 == 0 ? 303 : 297);
        program.resize(600 + 40 * (round % 5), 500 + 60 * (round % 4));
        program.drag(2, 100, 100, 120, 140);
    }
    EXPECT_TRUE(program.waitForPicture(10));
}

}  // namespace
