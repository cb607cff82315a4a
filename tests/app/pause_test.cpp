// The pause of the spin: its arithmetic on explicit clock readings, and the frame and the p key
// around it, with animationClock made to read chosen times.
#include "app/frame.h"
#include "app/input.h"
#include "app/window.h"
#include "shared/animation_pause.h"
#include "shared/state.h"
#include "support/cout_recorder.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(AnimationPause, StopsTheTimeWhilePausedAndGoesOnFromThereAfterwards) {
    // Each step: at the clock's reading, optionally press pause, then the time the spin gets.
    const struct {
        double clock;
        bool toggle;
        double expected;
    } steps[] = {
        {0.0, false, 0.0},    {2.5, false, 2.5},   {4.0, true, 4.0},     {4.5, false, 4.0},
        {9.0, false, 4.0},    {10.0, true, 4.0},   {10.25, false, 4.25}, {13.0, false, 7.0},
        {20.0, true, 14.0},   {20.0, true, 14.0},  {21.0, false, 15.0},  {30.0, true, 24.0},
        {100.0, false, 24.0}, {130.0, true, 24.0}, {131.5, false, 25.5},
    };
    AnimationPause pause;
    for (const auto& step : steps) {
        if (step.toggle) {
            togglePause(pause, step.clock);
        }
        EXPECT_DOUBLE_EQ(animationSeconds(pause, step.clock), step.expected) << "at " << step.clock;
    }
    EXPECT_FALSE(pause.paused);
}

TEST(AnimationPause, ANewPauseIsNoPause) {
    const AnimationPause pause;
    for (double clock : {0.0, 1.0, 12345.678}) {
        EXPECT_EQ(animationSeconds(pause, clock), clock);
    }
}

// Makes animationClock read `seconds`: stopped, so that every reading gives exactly that.
void setClock(double seconds) {
    animationClock.startTicks = 0;
    animationClock.endTicks =
        static_cast<std::int64_t>(std::llround(seconds * animationClock.ticksPerSecond));
    animationClock.isStopped = 1;
}

// The angles of every offscreen pass the frames ran.
std::vector<SpinAngles> passes;
void recordPass(const SpinAngles& angles) {
    passes.push_back(angles);
}

// onDisplay with its offscreen pass recorded instead of drawn and no buffer swap; put back after.
class RecordedFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        resetState();
        setupGlState();
        onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        hasFramebufferObjects = true;
        offscreenPass = recordPass;
        presentFrame = [] {};
        passes.clear();
    }
    void TearDown() override {
        // Nothing here reads a pixel back; zink would otherwise still be compiling these frames'
        // shaders in threads of its own when the process ends, and crash in its exit.
        glFinish();
        offscreenPass = savedPass;
        presentFrame = savedPresent;
        resetState();
    }

    // The Y angle of the frame drawn with the clock at `seconds`: ten degrees a second.
    static float frameAt(double seconds) {
        setClock(seconds);
        onDisplay();
        return passes.back().aboutY;
    }

  private:
    void (*savedPass)(const SpinAngles&) = offscreenPass;
    void (*savedPresent)() = presentFrame;
};

TEST_F(RecordedFrames, PHoldsTheSpinWhereItIsAndPAgainGoesOnFromTheSameAngle) {
    EXPECT_FLOAT_EQ(frameAt(3.0), 30.0f);
    setClock(4.0);
    onKeyboard('p', 0, 0);
    EXPECT_TRUE(animationPause.paused);
    EXPECT_FLOAT_EQ(frameAt(4.5), 40.0f);
    EXPECT_FLOAT_EQ(frameAt(60.0), 40.0f);
    setClock(61.0);
    onKeyboard('P', 0, 0);
    EXPECT_FALSE(animationPause.paused);
    // No jump: from 40 degrees on, ten degrees a second.
    EXPECT_FLOAT_EQ(frameAt(61.0), 40.0f);
    EXPECT_FLOAT_EQ(frameAt(62.5), 55.0f);
    EXPECT_EQ(passes.size(), 5u);
}

TEST_F(RecordedFrames, WhilePausedEveryFrameStillRunsTheOffscreenPassAndTheOtherKeysWork) {
    setClock(10.0);
    onKeyboard('p', 0, 0);
    for (int frame = 0; frame < 4; ++frame) {
        frameAt(10.0 + frame);
    }
    EXPECT_EQ(passes.size(), 4u);
    for (const SpinAngles& angles : passes) {
        EXPECT_FLOAT_EQ(angles.aboutX, 50.0f);
        EXPECT_FLOAT_EQ(angles.aboutY, 100.0f);
        EXPECT_FLOAT_EQ(angles.aboutZ, 70.0f);
    }
    CoutRecorder out;
    onKeyboard(' ', 0, 0);
    EXPECT_FALSE(msaaOn);
    EXPECT_EQ(out.text(), "MSAA mode: 0\n");
    onKeyboard('d', 0, 0);
    EXPECT_EQ(polygonStyle, 1);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    onMouseMotion(130, 100);
    EXPECT_EQ(orbitAngleY, 75.0f);
    EXPECT_TRUE(animationPause.paused);
    onKeyboard('d', 0, 0);
    onKeyboard('d', 0, 0);
}

}  // namespace
