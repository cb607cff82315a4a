// The lens used as a person uses it: the l key and the pointer through the X server, and what
// the window then shows in its bottom-right corner.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string uniqueName() {
    return uniqueInvocationName(programDirectory(), "aacube-lens");
}

// The lens's corner of the 800 x 800 window, screenshot rows from the top: the panel (264
// pixels square, 8 from the right and bottom edges, on a black backdrop 4 wider) and the caption
// line above it, whose longest text starts 504 pixels left of the panel's right edge.
constexpr int CORNER_LEFT = 280;
constexpr int CORNER_TOP = 505;
// The caption's band and where its text ends.
constexpr int CAPTION_TOP = 508;
constexpr int CAPTION_BOTTOM = 527;
constexpr int CAPTION_END = 792;

int count(const Screenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b) {
    return countColour(shot, x0, y0, x1, y1, r, g, b, 0);
}

// The picked texel's frame is magenta, a colour the scene never shows.
int magenta(const Screenshot& shot) {
    return count(shot, CORNER_LEFT, CORNER_TOP, shot.width, shot.height, 255, 0, 255);
}

bool cornerIsBlack(const Screenshot& shot) {
    const int area = (shot.width - CORNER_LEFT) * (shot.height - CORNER_TOP);
    return count(shot, CORNER_LEFT, CORNER_TOP, shot.width, shot.height, 0, 0, 0) == area;
}

// The first column of the caption band with a white pixel: the caption's first glyph, whose
// left edge the text's length fixes (8 pixels a glyph, ending at the panel's right edge).
int captionStart(const Screenshot& shot) {
    for (int x = 0; x < shot.width; ++x) {
        if (count(shot, x, CAPTION_TOP, x + 1, CAPTION_BOTTOM, 255, 255, 255) > 0) {
            return x;
        }
    }
    return -1;
}

// The caption of `length` glyphs is on screen: its "L" begins within its first glyph cell.
bool showsCaptionOf(const Screenshot& shot, int length) {
    const int start = captionStart(shot);
    const int cell = CAPTION_END - 8 * length;
    return start >= cell && start < cell + 4;
}

std::vector<unsigned char> corner(const Screenshot& shot) {
    std::vector<unsigned char> pixels;
    for (int y = CORNER_TOP; y < shot.height; ++y) {
        for (int x = CORNER_LEFT; x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            pixels.insert(pixels.end(), p, p + 3);
        }
    }
    return pixels;
}

class ProgramLens : public ::testing::Test {
  protected:
    // Starts the program and moves its camera back to 15 units, so that the cube stands small
    // in the middle and the lens's corner is black without the lens.
    void startFarFromTheCube(const std::vector<std::string>& environment = {}) {
        ASSERT_TRUE(program.start(programPath(), uniqueName(), environment));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(program.waitForPicture(30));
        program.drag(3, 400, 400, 400, 340);
        ASSERT_TRUE(program.waitForScreen(cornerIsBlack, 20));
    }
    void TearDown() override {
        program.typeKey(XK_Escape);
        EXPECT_EQ(program.waitForExit(30), 0);
        EXPECT_EQ(program.standardError(), "");
        // Nothing on standard output for the lens: the start-up lines and nothing after them.
        const std::string out = program.standardOutput();
        EXPECT_EQ(out.find("Lens"), std::string::npos) << out;
    }

    ProgramSession program;
};

TEST_F(ProgramLens, LShowsItWhereThePointerIsAndLAgainHidesIt) {
    startFarFromTheCube();
    const std::vector<unsigned char> without = corner(program.screenshot());
    // The cube's middle, under the pointer before the lens is shown.
    program.movePointer(400, 400);
    program.typeKey(XK_l);
    // "Lens: texel X, Y - K of 4 samples on the model": 46 to 50 glyphs as the numbers go.
    ASSERT_TRUE(program.waitForScreen(
        [](const Screenshot& s) {
            const int start = captionStart(s);
            return magenta(s) > 40 && start >= CAPTION_END - 8 * 50 &&
                   start < CAPTION_END - 8 * 46 + 4;
        },
        20));

    // Off the cube, with no button held: "Lens: point at the cube", and no texel framed.
    program.movePointer(20, 400);
    ASSERT_TRUE(program.waitForScreen(
        [](const Screenshot& s) { return showsCaptionOf(s, 23) && magenta(s) == 0; }, 20));
    // Back onto it with the middle button held, which does nothing else.
    program.drag(2, 20, 400, 400, 400);
    ASSERT_TRUE(program.waitForScreen([](const Screenshot& s) { return magenta(s) > 40; }, 20));

    // Hidden again: the corner as it was before.
    program.typeKey(XK_l);
    ASSERT_TRUE(program.waitForScreen(cornerIsBlack, 20));
    EXPECT_EQ(corner(program.screenshot()), without);
    // Shown again with shift held.
    program.typeKey(XK_l, true);
    EXPECT_TRUE(program.waitForScreen([](const Screenshot& s) { return magenta(s) > 40; }, 20));
    // The start-up report as without the lens, and nothing after it.
    EXPECT_EQ(withLimitsMasked(program.standardOutput()), startUpReportWithMultisampleTextures());
}

// Where the samples cannot be read, the lens says why and the program goes on.
struct Path {
    const char* name;
    std::vector<std::string> environment;
    const char* caption;
};

class ProgramLensPath : public ProgramLens, public ::testing::WithParamInterface<Path> {};

TEST_P(ProgramLensPath, SaysWhyItCannotReadTheSamplesAndTheProgramRunsOn) {
    startFarFromTheCube(GetParam().environment);
    program.movePointer(400, 400);
    program.typeKey(XK_l);
    const int length = static_cast<int>(std::string(GetParam().caption).size());
    ASSERT_TRUE(program.waitForScreen(
        [length](const Screenshot& s) { return showsCaptionOf(s, length) && magenta(s) > 40; },
        20));
    EXPECT_EQ(program.waitForExit(1), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramLensPath,
    ::testing::Values(Path{"MultisampleRenderbuffers",
                           {"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
                           "Lens: renderbuffer samples cannot be read; resolved texels only"},
                      Path{"NoFramebufferObjects",
                           {"MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object"},
                           "Lens: no framebuffer objects; nothing rendered to look at"},
                      // Mesa keeps a compatibility context's GLSL at its own version unless the
                      // GL's goes down too.
                      Path{"NoGlsl150",
                           {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130"},
                           "Lens: samples need GLSL 1.50; resolved texels only"}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
