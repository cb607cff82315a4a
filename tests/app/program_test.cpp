// The real program, started as a user starts it, on the X server of $DISPLAY.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

std::string uniqueName(const char* stem) {
    static int counter = 0;
    return std::string(AACUBE_BINARY_DIR) + "/" + stem + "-" + std::to_string(getpid()) + "-" +
           std::to_string(++counter);
}

TEST(Program, OpensItsTitledWindowAndEndsCleanlyWhenClosed) {
    ProgramSession program;
    const std::string name = uniqueName("aacube");
    ASSERT_TRUE(program.start(AACUBE_BINARY, name));
    ASSERT_TRUE(program.waitForWindow(20));
    EXPECT_EQ(program.title(), name);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    program.geometry(x, y, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 800);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardError(), "");
}

TEST(Program, AnEmptyCommandLineFallsBackToItsOwnName) {
    ProgramSession program;
    ASSERT_TRUE(program.start(AACUBE_BINARY, ""));
    ASSERT_TRUE(program.waitForWindow(20));
    EXPECT_EQ(program.title(), "aacube");
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
}

}  // namespace
