// The real program, started as a user starts it, on an X server of the test's own.
#include "support/program_session.h"

#include <gtest/gtest.h>

namespace {

std::string uniqueName(const char* stem) {
    return uniqueInvocationName(programDirectory(), stem);
}

TEST(Program, OpensItsTitledWindowAndEndsCleanlyWhenClosed) {
    ProgramSession program;
    const std::string name = uniqueName("aacube");
    ASSERT_TRUE(program.start(programPath(), name));
    ASSERT_TRUE(program.waitForWindow(20));
    // A Windows program's argv[0] is the path it was started by, in Windows form.
    EXPECT_EQ(program.title(), isWindowsProgram() ? winePath(name + ".exe") : name);
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    program.geometry(x, y, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 800);
    if (isWindowsProgram()) {
        // Windows places the window's frame at (100, 100); its client area lies within the
        // border and below the caption.
        EXPECT_GT(x, 100);
        EXPECT_LE(x, 110);
        EXPECT_GT(y, 100);
        EXPECT_LE(y, 140);
    } else {
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 100);
    }
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardError(), "");
}

const char* const REPORT_LIMITS =
    "\n===== FBO STATUS =====\n"
    "Max Number of Color Buffer Attachment Points: N\n"
    "Max Number of Samples for MSAA: N\n";

// Runs the program until its start-up output is complete, then closes its window.
std::string startUpOutput(const std::vector<std::string>& environment, const char* lastLine) {
    ProgramSession program;
    EXPECT_TRUE(program.start(programPath(), uniqueName("aacube"), environment));
    EXPECT_TRUE(program.waitForWindow(20));
    if (lastLine != nullptr) {
        EXPECT_TRUE(program.waitForOutput(lastLine, 20));
    }
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardError(), "");
    return program.standardOutput();
}

TEST(Program, PrintsSupportReportAndCompletenessAtStartUp) {
    const std::string out = startUpOutput({}, "Framebuffer complete.\n");
    EXPECT_EQ(withLimitsMasked(out), startUpReportWithMultisampleTextures());
}

TEST(Program, WithoutMultisampleTexturesBuildsFromRenderbuffers) {
    const std::string out = startUpOutput({"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
                                          "Framebuffer complete.\n");
    EXPECT_EQ(withLimitsMasked(out),
              std::string("Video card supports GL_ARB_framebuffer_object.\n") + swapControlLine() +
                  REPORT_LIMITS +
                  "Color Attachment 0: GL_RENDERBUFFER, 256x256, GL_RGB8, MSAA(4)\n"
                  "Depth Attachment: GL_RENDERBUFFER, 256x256, GL_DEPTH_COMPONENT, MSAA(4)\n"
                  "\n"
                  "Framebuffer complete.\n");
}

TEST(Program, WithoutFramebufferObjectsBuildsNothingAndStillRuns) {
    ProgramSession program;
    ASSERT_TRUE(program.start(programPath(), uniqueName("aacube"),
                              {"MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object"}));
    ASSERT_TRUE(program.waitForWindow(20));
    ASSERT_TRUE(program.waitForOutput("Video card supports GL_ARB_texture_multisample.\n", 20));
    // Still running a second later: the frames go on without render targets.
    EXPECT_EQ(program.waitForExit(1), -1);
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardOutput(),
              "Video card supports GL_ARB_texture_multisample.\n" + swapControlLine());
    EXPECT_EQ(program.standardError(), "");
}

TEST(Program, AnEmptyCommandLineFallsBackToItsOwnName) {
    if (isWindowsProgram()) {
        GTEST_SKIP() << "a Windows program always gets its own path as argv[0]";
    }
    ProgramSession program;
    ASSERT_TRUE(program.start(programPath(), ""));
    ASSERT_TRUE(program.waitForWindow(20));
    EXPECT_EQ(program.title(), "aacube");
    program.closeWindow();
    EXPECT_EQ(program.waitForExit(20), 0);
}

}  // namespace
