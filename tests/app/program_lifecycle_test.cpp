// How the real program starts and ends when its surroundings are not the usual ones: standard
// streams closed by the shell, and the GL objects it owns at the moment it quits.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string uniqueName(const char* stem) {
    return uniqueInvocationName(programDirectory(), stem);
}

bool framesKeepComing(ProgramSession& program) {
    const Screenshot first = program.screenshot();
    return program.waitForScreen(
        [&first](const Screenshot& s) {
            int changed = 0;
            for (size_t i = 0; i < s.rgba.size() && i < first.rgba.size(); ++i) {
                changed += s.rgba[i] != first.rgba[i] ? 1 : 0;
            }
            return changed > 3000;
        },
        20);
}

TEST(ProgramWithClosedStreams, RunsAndQuitsOnEscape) {
    const struct {
        std::vector<int> closed;
        const char* what;
    } cases[] = {
        {{1}, "standard output closed"},
        {{2}, "standard error closed"},
        {{1, 2}, "standard output and error closed"},
        {{0, 1, 2}, "all three closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With more than one closed, Wine's own start-up, before the program's first instruction,
        // puts its server connection on a free standard descriptor, and what the program writes
        // there breaks it ("Protocol error: ... partial recvmsg"). Wine's fault, which no Windows
        // program can avoid.
        if (isWindowsProgram() && c.closed.size() > 1) {
            continue;
        }
        ProgramSession program;
        program.closeAtStart(c.closed);
        ASSERT_TRUE(program.start(programPath(), uniqueName("aacube-streams")));
        ASSERT_TRUE(program.waitForWindow(20));
        EXPECT_TRUE(program.waitForPicture(20));
        EXPECT_TRUE(framesKeepComing(program));
        program.typeKey(XK_Escape);
        EXPECT_EQ(program.waitForExit(20), 0);
    }
}

TEST(ProgramWithClosedStreams, StillReportsOnTheStreamLeftOpen) {
    ProgramSession program;
    program.closeAtStart({2});
    ASSERT_TRUE(program.start(programPath(), uniqueName("aacube-streams")));
    ASSERT_TRUE(program.waitForWindow(20));
    EXPECT_TRUE(program.waitForOutput("Framebuffer complete.\n", 20));
    program.typeKey(XK_Escape);
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardOutput().find("Video card supports GL_ARB_framebuffer_object.\n"),
              0u);
}

// The release probe is the program with every GL deletion written to standard error (one line a
// call: the function, then "deleted", "not deleted" or "0" for name 0).
std::string deletionsAtExit(const std::vector<std::string>& environment, bool byEscape) {
    ProgramSession program;
    EXPECT_TRUE(program.start(AACUBE_RELEASE_PROBE,
                              uniqueInvocationName(AACUBE_BINARY_DIR, "aacube-release"),
                              environment));
    EXPECT_TRUE(program.waitForWindow(20));
    EXPECT_TRUE(program.waitForPicture(20));
    if (byEscape) {
        program.typeKey(XK_Escape);
    } else {
        program.closeWindow();
    }
    EXPECT_EQ(program.waitForExit(20), 0);
    return program.standardError();
}

// The probe interposes on the system GL library, which only the Linux build can do.
#define AACUBE_SKIP_FOR_WINDOWS_PROGRAM()                                          \
    if (isWindowsProgram()) {                                                      \
        GTEST_SKIP() << "the release probe is built for Linux only; tested there"; \
    }

TEST(ProgramExit, EscapeDeletesEveryObjectWhileTheContextIsStillThere) {
    AACUBE_SKIP_FOR_WINDOWS_PROGRAM()
    // Textures: renderTexture, msaaColorTexture, msaaDepthTexture; framebuffers: resolve, then
    // multisample; renderbuffers: resolve depth, multisample colour, multisample depth.
    EXPECT_EQ(deletionsAtExit({}, true),
              "glDeleteTextures deleted\n"
              "glDeleteTextures deleted\n"
              "glDeleteTextures deleted\n"
              "glDeleteFramebuffers deleted\n"
              "glDeleteFramebuffers deleted\n"
              "glDeleteRenderbuffers deleted\n"
              "glDeleteRenderbuffers 0\n"
              "glDeleteRenderbuffers 0\n");
    EXPECT_EQ(deletionsAtExit({"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"}, true),
              "glDeleteTextures deleted\n"
              "glDeleteTextures 0\n"
              "glDeleteTextures 0\n"
              "glDeleteFramebuffers deleted\n"
              "glDeleteFramebuffers deleted\n"
              "glDeleteRenderbuffers deleted\n"
              "glDeleteRenderbuffers deleted\n"
              "glDeleteRenderbuffers deleted\n");
    EXPECT_EQ(deletionsAtExit({"MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object"}, true),
              "glDeleteTextures deleted\n"
              "glDeleteTextures 0\n"
              "glDeleteTextures 0\n");
}

TEST(ProgramExit, ClosingTheWindowLeavesNoContextAndCallsNoDeletion) {
    AACUBE_SKIP_FOR_WINDOWS_PROGRAM()
    EXPECT_EQ(deletionsAtExit({}, false), "");
}

}  // namespace
