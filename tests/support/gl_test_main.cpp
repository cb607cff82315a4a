// Test entry point for suites that need a real GL context: a freeglut window on the X server of
// $DISPLAY, current for the whole run. Listing the tests needs no display.
//
// Where test windows go, so that none covers a window another test takes screenshots of: the
// program's windows (and the bench's, as large) open at (100, 100), up to 800 x 800 and a few
// pixels off under Wine, each on an X server of its test's own (support/private_x_server.h). A
// suite's window is never looked at from outside, since the tests read their own buffers, so any
// number of them may pile up, and they keep to the screen's top-right corner, clear of that area on
// the 1280-pixel-wide test server, should a program window ever share their server.
#include "gl_startup.h"

#include <gtest/gtest.h>

namespace {

class GlContextEnvironment : public ::testing::Environment {
  public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 240;

    void SetUp() override {
        openStartUpWindow("aacube-tests", WIDTH, HEIGHT, WindowPlace::TopRight);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GlContextEnvironment);
    return RUN_ALL_TESTS();
}
