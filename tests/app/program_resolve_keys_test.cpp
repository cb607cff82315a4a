// The resolve keys of the complete program, used through its window: r and R cycle the resolve
// and its status line names it, [ and ] change the radius, and where the shader resolve cannot
// run the line says why and nothing changes.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The resolve's line is the third at the top left: its glyphs lie in these screenshot rows, from
// column 1 on, 8 pixels a glyph.
constexpr int LINE_TOP = 27;
constexpr int LINE_BOTTOM = 43;
// Left of the frame rate's yellow text, which ends the top line at the right.
constexpr int LINE_RIGHT = 700;

// The last column of the band with a white pixel, or -1.
int lastWhiteColumn(const Screenshot& shot) {
    for (int x = LINE_RIGHT - 1; x >= 0; --x) {
        if (countColour(shot, x, LINE_TOP, x + 1, LINE_BOTTOM, 255, 255, 255, 0) > 0) {
            return x;
        }
    }
    return -1;
}

// A line of `text`'s length is shown: its last white pixel lies in its last glyph's cell.
bool showsLineOf(const Screenshot& shot, const std::string& text) {
    const int end = lastWhiteColumn(shot);
    const int cell = 1 + 8 * (static_cast<int>(text.size()) - 1);
    return end >= cell && end < cell + 8;
}

std::vector<unsigned char> band(const Screenshot& shot) {
    std::vector<unsigned char> pixels;
    for (int y = LINE_TOP; y < LINE_BOTTOM; ++y) {
        for (int x = 0; x < LINE_RIGHT; ++x) {
            const unsigned char* p = shot.at(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    }
    return pixels;
}

class ProgramResolveKeys : public ::testing::Test {
  protected:
    // Starts the program and moves its camera back, so that the cube stands small in the middle
    // and the band of the resolve's line is black until the line shows.
    void startFarFromTheCube(const std::vector<std::string>& environment = {}) {
        ASSERT_TRUE(program.start(programPath(),
                                  uniqueInvocationName(programDirectory(), "aacube-resolve"),
                                  environment));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(program.waitForPicture(30));
        program.drag(3, 400, 400, 400, 340);
        ASSERT_TRUE(program.waitForScreen(
            [](const Screenshot& s) {
                return countColour(s, 0, LINE_TOP, LINE_RIGHT, LINE_BOTTOM, 0, 0, 0, 0) ==
                       LINE_RIGHT * (LINE_BOTTOM - LINE_TOP);
            },
            20));
    }

    // Types the key and waits until the line of `text` shows; returns the band.
    std::vector<unsigned char> typeAndSee(unsigned long keysym, bool shift,
                                          const std::string& text) {
        program.typeKey(keysym, shift);
        Screenshot seen;
        EXPECT_TRUE(program.waitForScreen(
            [&](const Screenshot& s) {
                seen = s;
                return showsLineOf(s, text);
            },
            20))
            << text << " (line ends at column " << lastWhiteColumn(seen) << ")";
        return band(seen);
    }

    void TearDown() override {
        program.typeKey(XK_Escape);
        EXPECT_EQ(program.waitForExit(30), 0);
        EXPECT_EQ(program.standardError(), "");
    }

    ProgramSession program;
};

TEST_F(ProgramResolveKeys, RCyclesTheResolveAndTheBracketsChangeTheRadius) {
    startFarFromTheCube();
    const std::vector<unsigned char> half = typeAndSee(XK_r, false, "Resolve: box, radius 0.50 px");
    // ] widens to 0.75, a text of the same length but other glyphs; [ twice comes back to 0.50
    // and no further.
    program.typeKey(XK_bracketright);
    ASSERT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) {
            return band(s) != half && showsLineOf(s, "Resolve: box, radius 0.75 px");
        },
        20));
    program.typeKey(XK_bracketleft);
    program.typeKey(XK_bracketleft);
    ASSERT_TRUE(program.waitForScreen([&](const Screenshot& s) { return band(s) == half; }, 20));

    typeAndSee(XK_r, true, "Resolve: tent, radius 1.00 px");
    typeAndSee(XK_r, false, "Resolve: Gaussian, radius 1.00 px");
    typeAndSee(XK_bracketleft, false, "Resolve: Gaussian, radius 0.75 px");
    typeAndSee(XK_r, false, "Resolve: Blackman-Harris, radius 1.50 px");
    typeAndSee(XK_r, false, "Resolve: Mitchell-Netravali, radius 2.00 px");
    // Already as wide as it goes.
    typeAndSee(XK_bracketright, false, "Resolve: Mitchell-Netravali, radius 2.00 px");
    typeAndSee(XK_r, false, "Resolve: blit");
    // With MSAA off there is nothing to resolve, and the line says so.
    typeAndSee(XK_space, false, "Resolve: blit - MSAA off, nothing to resolve");
    typeAndSee(XK_r, false, "Resolve: box, radius 0.50 px - MSAA off, nothing to resolve");
    typeAndSee(XK_space, false, "Resolve: box, radius 0.50 px");

    // The start-up report, then SPACE's two lines: the resolve keys print nothing.
    EXPECT_EQ(withLimitsMasked(program.standardOutput()),
              startUpReportWithMultisampleTextures() + "MSAA mode: 0\nMSAA mode: 4\n");
}

// Where the shader resolve cannot run, the key says why and the choice stays the blit.
struct Path {
    const char* name;
    std::vector<std::string> environment;
    const char* line;
};

class ProgramResolvePath : public ProgramResolveKeys, public ::testing::WithParamInterface<Path> {};

TEST_P(ProgramResolvePath, SaysWhyItCannotAndKeepsTheBlit) {
    startFarFromTheCube(GetParam().environment);
    const std::string line = GetParam().line;
    const std::vector<unsigned char> refused = typeAndSee(XK_r, false, line);
    // Neither a second press nor the radius keys choose anything.
    typeAndSee(XK_r, true, line);
    program.typeKey(XK_bracketright);
    program.typeKey(XK_r);
    ASSERT_TRUE(program.waitForScreen(
        [&](const Screenshot& s) { return showsLineOf(s, line) && band(s) == refused; }, 20));
    EXPECT_EQ(program.waitForExit(1), -1);
    // The start-up report alone: it ends with the completeness line, and nothing follows it.
    const std::string out = program.standardOutput();
    EXPECT_EQ(out.find("Resolve"), std::string::npos) << out;
    const std::string last = "Framebuffer complete.\n";
    ASSERT_GE(out.size(), last.size()) << out;
    EXPECT_EQ(out.substr(out.size() - last.size()), last) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramResolvePath,
    ::testing::Values(
        Path{"MultisampleRenderbuffers",
             {"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
             "Resolve: blit - the shader resolve needs a target of multisample textures"},
        // Mesa keeps a compatibility context's GLSL at its own version unless the GL's goes down
        // too.
        Path{"NoGlsl150",
             {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130"},
             "Resolve: blit - the shader resolve needs GLSL 1.50"}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
