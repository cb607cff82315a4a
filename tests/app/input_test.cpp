/*
 * Calls the keyboard, special-key and mouse handlers directly with made-up events, then compares
 * the shared state they change and the text they write to cout with expected values. Each test
 * begins with resetState(), because the expected numbers build on its starting values: MSAA on,
 * polygon style 0, orbit angles of 45 and a distance of 3. The order of events matters in the
 * mouse tests, since a drag is measured from the position recorded by the event before it. The
 * drawing style is also read back from GL, so that test needs a current context.
 */
#include "app/input.h"

#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/gl_test_util.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>

namespace {

// GL answers this query with two values, for front and back faces, so the buffer must hold two.
std::array<GLint, 2> polygonModes() {
    std::array<GLint, 2> modes{};
    glGetIntegerv(GL_POLYGON_MODE, modes.data());
    return modes;
}

TEST(OnKeyboard, SpaceTogglesMsaaAndPrintsTheMode) {
    resetState();
    hasFramebufferObjects = true;
    CoutRecorder out;
    onKeyboard(' ', 10, 20);
    EXPECT_FALSE(msaaOn);
    onKeyboard(' ', 0, 0);
    EXPECT_TRUE(msaaOn);
    onKeyboard(' ', 0, 0);
    // Three presses starting from on give off, on, off; the line shows 0 when off and the sample
    // count, here 4, when on.
    EXPECT_EQ(out.text(), "MSAA mode: 0\nMSAA mode: 4\nMSAA mode: 0\n");
    EXPECT_TRUE(out.everyLineFlushed());
}

TEST(OnKeyboard, WithoutFramebufferObjectsSpaceOnlyReportsTheOnePath) {
    resetState();
    CoutRecorder out;
    onKeyboard(' ', 0, 0);
    // The second press tells "stays on" from a toggle, which would print 0 on one of the two
    // presses.
    onKeyboard(' ', 0, 0);
    EXPECT_TRUE(msaaOn);
    EXPECT_EQ(out.text(), "MSAA mode: 4\nMSAA mode: 4\n");
}

TEST(OnKeyboard, DCyclesFilledLinesAndPointsInEitherCase) {
    resetState();
    // Both are enabled first, so the first press has to turn them off and the third has to turn
    // them on again.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Two full rounds of 0 to 1 to 2 and back to 0, so the wrap to filled is seen twice, reached
    // once with each case.
    const struct {
        unsigned char key;
        int style;
        GLint mode;
        bool depthAndCulling;
    } presses[] = {{'d', 1, GL_LINE, false}, {'D', 2, GL_POINT, false}, {'d', 0, GL_FILL, true},
                   {'D', 1, GL_LINE, false}, {'D', 2, GL_POINT, false}, {'D', 0, GL_FILL, true}};
    for (const auto& press : presses) {
        onKeyboard(press.key, 0, 0);
        EXPECT_EQ(polygonStyle, press.style);
        EXPECT_EQ(polygonModes(), (std::array<GLint, 2>{press.mode, press.mode}));
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), press.depthAndCulling ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), press.depthAndCulling ? GL_TRUE : GL_FALSE);
    }
}

TEST(OnKeyboard, OtherKeysChangeNothing) {
    resetState();
    hasFramebufferObjects = true;
    CoutRecorder out;
    // 127 and 200 cover the end of ASCII and beyond; 200 would be negative if the key were held in
    // a signed char.
    const unsigned char keys[] = {'a', 'q', 'x', '\r', 127, 200};
    for (unsigned char key : keys) {
        onKeyboard(key, 0, 0);
    }
    EXPECT_TRUE(msaaOn);
    EXPECT_EQ(polygonStyle, 0);
    EXPECT_FALSE(animationPause.paused);
    EXPECT_FALSE(keyListShown);
    EXPECT_EQ(out.text(), "");
}

TEST(OnKeyboard, PPausesAndResumesInEitherCaseAndPrintsNothing) {
    resetState();
    CoutRecorder out;
    // Pausing with one case and resuming with the other must work, so the table mixes them: both
    // cases act on one flag.
    const struct {
        unsigned char key;
        bool paused;
    } presses[] = {{'p', true}, {'p', false}, {'P', true}, {'p', false}, {'P', true}, {'P', false}};
    for (const auto& press : presses) {
        onKeyboard(press.key, 0, 0);
        EXPECT_EQ(animationPause.paused, press.paused) << press.key;
    }
    EXPECT_EQ(out.text(), "");
}

TEST(OnKeys, HAndF1ShowAndHideTheKeyListAndNoOtherSpecialKeyDoesAnything) {
    resetState();
    CoutRecorder out;
    onKeyboard('h', 0, 0);
    EXPECT_TRUE(keyListShown);
    // F1 hides what 'h' showed, so the two keys share one flag.
    onSpecialKey(GLUT_KEY_F1, 5, 5);
    EXPECT_FALSE(keyListShown);
    onKeyboard('H', 0, 0);
    EXPECT_TRUE(keyListShown);
    onKeyboard('h', 0, 0);
    EXPECT_FALSE(keyListShown);
    // -1 and 0 are no GLUT special keys; the list is hidden at this point, so a key that toggled
    // it would show at once.
    const int others[] = {GLUT_KEY_F2,
                          GLUT_KEY_F10,
                          GLUT_KEY_F12,
                          GLUT_KEY_LEFT,
                          GLUT_KEY_UP,
                          GLUT_KEY_HOME,
                          GLUT_KEY_PAGE_DOWN,
                          GLUT_KEY_INSERT,
                          GLUT_KEY_F1 + 100,
                          -1,
                          0};
    for (int key : others) {
        onSpecialKey(key, 0, 0);
        EXPECT_FALSE(keyListShown) << key;
    }
    EXPECT_TRUE(msaaOn);
    EXPECT_EQ(polygonStyle, 0);
    EXPECT_FALSE(animationPause.paused);
    EXPECT_EQ(orbitAngleX, 45.0f);
    EXPECT_EQ(out.text(), "");
}

TEST(OnKeyboard, LShowsAndHidesTheLensInEitherCase) {
    resetState();
    CoutRecorder out;
    const struct {
        unsigned char key;
        bool shown;
    } presses[] = {{'l', true}, {'l', false}, {'L', true}, {'l', false}, {'L', true}, {'L', false}};
    for (const auto& press : presses) {
        onKeyboard(press.key, 0, 0);
        EXPECT_EQ(lensShown, press.shown) << press.key;
    }
    EXPECT_TRUE(msaaOn);
    EXPECT_EQ(polygonStyle, 0);
    EXPECT_EQ(out.text(), "");
}

TEST(OnMouse, ThePointerIsFollowedWithAndWithoutAButtonAndNothingElseMoves) {
    resetState();
    onPassiveMotion(120, 340);
    EXPECT_EQ(pointerX, 120);
    EXPECT_EQ(pointerY, 340);
    // Passive motion is no drag: the camera and the drag's record stay.
    EXPECT_EQ(lastMouseX, 0.0f);
    EXPECT_EQ(lastMouseY, 0.0f);
    EXPECT_EQ(orbitAngleX, 45.0f);
    EXPECT_EQ(orbitAngleY, 45.0f);
    EXPECT_EQ(orbitDistance, 3.0f);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 210);
    EXPECT_EQ(pointerX, 200);
    EXPECT_EQ(pointerY, 210);
    // From the press at (200, 210), 5 to the right takes angle Y from 45 to 50, and 2 down takes
    // angle X from 45 to 47.
    onMouseMotion(205, 212);
    EXPECT_EQ(pointerX, 205);
    EXPECT_EQ(pointerY, 212);
    EXPECT_EQ(orbitAngleY, 50.0f);
    EXPECT_EQ(orbitAngleX, 47.0f);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 205, 212);
    onPassiveMotion(-5, 900);  // outside the window, as freeglut may report it
    EXPECT_EQ(pointerX, -5);
    EXPECT_EQ(pointerY, 900);
    // Still the drag's last position, not the -5 that passive motion gave the pointer.
    EXPECT_EQ(lastMouseX, 205.0f);
    EXPECT_EQ(orbitAngleY, 50.0f);
}

TEST(OnMouse, LeftDragOrbitsOneDegreePerPixelFromThePressPosition) {
    resetState();
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
    EXPECT_TRUE(leftDragging);
    EXPECT_EQ(lastMouseX, 100.0f);
    EXPECT_EQ(lastMouseY, 200.0f);
    // 110 - 100 adds 10 to angle Y, giving 55; 195 - 200 takes 5 from angle X, giving 40.
    onMouseMotion(110, 195);
    EXPECT_EQ(orbitAngleY, 55.0f);
    EXPECT_EQ(orbitAngleX, 40.0f);
    // Measured from the previous motion, not from the press: 90 - 110 is -20, so 55 becomes 35.
    onMouseMotion(90, 195);
    EXPECT_EQ(orbitAngleY, 35.0f);
    EXPECT_EQ(orbitDistance, 3.0f);
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 90, 195);
    EXPECT_FALSE(leftDragging);
    // With the button up, even a large move must leave the camera alone.
    onMouseMotion(500, 500);
    EXPECT_EQ(orbitAngleY, 35.0f);
}

TEST(OnMouse, RightDragZoomsWithVerticalMotionOnly) {
    resetState();
    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 50, 50);
    onMouseMotion(80, 60);  // down by 10: 2 units nearer
    EXPECT_FLOAT_EQ(orbitDistance, 1.0f);
    // X stays at the press position although the pointer went to 80: a right drag records only the
    // vertical part.
    EXPECT_EQ(lastMouseX, 50.0f);
    EXPECT_EQ(lastMouseY, 60.0f);
    onMouseMotion(80, 70);  // far enough to pass the cube's centre: not limited
    EXPECT_FLOAT_EQ(orbitDistance, -1.0f);
    // Up by 30 at 0.2 units a pixel adds 6, so -1 becomes 5.
    onMouseMotion(80, 40);
    EXPECT_FLOAT_EQ(orbitDistance, 5.0f);
    EXPECT_EQ(orbitAngleX, 45.0f);
    EXPECT_EQ(orbitAngleY, 45.0f);
}

TEST(OnMouse, BothButtonsOrbitWithoutZooming) {
    resetState();
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    // 10 right and 20 down give 45 + 10 and 45 + 20; a zoom by the same 20 pixels would have moved
    // the distance from 3 to -1.
    onMouseMotion(20, 30);
    EXPECT_EQ(orbitAngleY, 55.0f);
    EXPECT_EQ(orbitAngleX, 65.0f);
    EXPECT_EQ(orbitDistance, 3.0f);
}

TEST(OnMouse, MiddleButtonOnlyRecordsThePointer) {
    resetState();
    // The position is recorded whichever button is pressed, but only left and right start a drag.
    onMouseButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 33, 44);
    EXPECT_EQ(lastMouseX, 33.0f);
    EXPECT_EQ(lastMouseY, 44.0f);
    EXPECT_FALSE(leftDragging);
    EXPECT_FALSE(rightDragging);
    onMouseMotion(90, 90);
    EXPECT_EQ(orbitAngleX, 45.0f);
    EXPECT_EQ(orbitAngleY, 45.0f);
    EXPECT_EQ(orbitDistance, 3.0f);
    onMouseButton(7, GLUT_UP, 1, 2);  // some other button number
    EXPECT_EQ(lastMouseX, 1.0f);
    EXPECT_EQ(lastMouseY, 2.0f);
}

}  // namespace
