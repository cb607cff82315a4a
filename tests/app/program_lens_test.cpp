// The lens used as a person uses it: the l key and the pointer through the X server, and what
// the window then shows in its bottom-right corner.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string uniqueName() {
    return uniqueInvocationName(programDirectory(), "aacube-lens");
}

// The lens's corner of the 800 x 800 window, screenshot rows from the top: the panel (319
// pixels square at 11 texels across, 8 from the right and bottom edges, on a black backdrop 4
// wider), the caption line above it and the readout's lines above that, all ending 8 pixels
// from the right edge; far enough right to miss the distant cube.
constexpr int CORNER_LEFT = 460;
constexpr int CORNER_TOP = 380;
// The caption's band, clear of the readout's line above it, and where its text ends.
constexpr int CAPTION_TOP = 453;
constexpr int CAPTION_BOTTOM = 466;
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
// The hint lines' band at the bottom left, and "Paused"'s at the top right.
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

// A caption of `fewest` to `most` glyphs.
bool showsCaptionBetween(const Screenshot& shot, int fewest, int most) {
    const int start = captionStart(shot);
    return start >= CAPTION_END - 8 * most && start < CAPTION_END - 8 * fewest + 4;
}

// The picked texel's frame: its width is a texel's side and 2 pixels either side.
int frameWidth(const Screenshot& shot) {
    int left = shot.width;
    int right = -1;
    for (int y = CORNER_TOP; y < shot.height; ++y) {
        for (int x = CORNER_LEFT; x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left + 1;
}

int white(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    return count(shot, x0, y0, x1, y1, 255, 255, 255);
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
    // Starts the program and moves its camera back to 23 units, so that the cube stands small
    // in the middle and the lens's corner is black without the lens.
    void startFarFromTheCube(const std::vector<std::string>& environment = {}) {
        ASSERT_TRUE(program.start(programPath(), uniqueName(), environment));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(program.waitForPicture(30));
        program.drag(3, 400, 400, 400, 300);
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
    // Back onto it with the middle button held, pressed off the cube where it has nothing to
    // pin.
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

TEST_F(ProgramLens, ZoomKeysChooseTheTexelsAcross) {
    startFarFromTheCube();
    program.movePointer(400, 400);
    program.typeKey(XK_l);
    // 11 across: texels of 29 pixels, the largest that fit two fifths of the window.
    ASSERT_TRUE(program.waitForScreen([](const Screenshot& s) { return frameWidth(s) == 33; }, 20));
    const struct {
        unsigned long key;
        bool shift;
        int across;  // a texel's side then, + 4 for the frame
    } presses[] = {
        {XK_minus, false, 21 + 4},  // 15
        {XK_minus, false, 21 + 4},  // 15 still
        {XK_equal, false, 29 + 4},  // 11
        {XK_plus, true, 45 + 4},    // 7
        {XK_equal, false, 64 + 4},  // 5
        {XK_plus, true, 64 + 4},    // 5 still
        {XK_minus, false, 45 + 4},  // 7
    };
    for (const auto& press : presses) {
        program.typeKey(press.key, press.shift);
        const int across = press.across;
        EXPECT_TRUE(program.waitForScreen(
            [across](const Screenshot& s) { return frameWidth(s) == across; }, 20))
            << "after " << press.key << ", " << frameWidth(program.screenshot());
    }
}

TEST_F(ProgramLens, KAndTheMiddleButtonPinTheTexelWhileThePointerMoves) {
    startFarFromTheCube();
    // The spin paused: the pinned texel's neighbourhood stays as it is while the pointer moves,
    // however slowly a loaded machine draws the frames between two screenshots.
    program.typeKey(XK_p);
    ASSERT_TRUE(program.waitForScreen(
        [](const Screenshot& s) { return white(s, 740, 28, 800, 42) > 40; }, 20));
    program.movePointer(400, 400);
    program.typeKey(XK_l);
    ASSERT_TRUE(program.waitForScreen([](const Screenshot& s) { return magenta(s) > 40; }, 20));
    // "Pinned: texel X, Y - K of 4 samples on the model": 48 to 52 glyphs.
    const auto pinned = [](const Screenshot& s) {
        return showsCaptionBetween(s, 48, 52) && magenta(s) > 40;
    };
    const auto offTheCube = [](const Screenshot& s) {
        return showsCaptionOf(s, 23) && magenta(s) == 0;
    };
    for (int pin : {0, 1}) {
        if (pin == 0) {
            program.typeKey(XK_k);
        } else {
            program.drag(2, 400, 400, 400, 400, 1);
        }
        ASSERT_TRUE(program.waitForScreen(pinned, 20)) << pin;
        const std::vector<unsigned char> held = corner(program.screenshot());
        // The pointer away: the same texel, the same corner.
        program.movePointer(20, 400);
        ASSERT_TRUE(program.waitForScreen(pinned, 20)) << pin;
        EXPECT_EQ(corner(program.screenshot()), held) << pin;
        // The same again unpins: the lens follows the pointer, off the cube. (Typing a key puts
        // the pointer in the window's middle first.)
        if (pin == 0) {
            program.typeKey(XK_k, true);
        } else {
            program.drag(2, 20, 400, 20, 400, 1);
        }
        program.movePointer(20, 400);
        ASSERT_TRUE(program.waitForScreen(offTheCube, 20))
            << pin << ": caption from " << captionStart(program.screenshot()) << ", "
            << magenta(program.screenshot()) << " magenta";
        program.movePointer(400, 400);
        ASSERT_TRUE(program.waitForScreen([](const Screenshot& s) { return magenta(s) > 40; }, 20));
    }
}

TEST_F(ProgramLens, SaysPressHForTheKeysAndPausedWhilePaused) {
    startFarFromTheCube();
    // "Press H for the keys." on the line above "Press SPACE to toggle MSAA.", rows 775 to 787.
    const Screenshot shot = program.screenshot();
    EXPECT_GT(white(shot, 0, 775, 170, 788), 100);
    EXPECT_EQ(white(shot, 170, 775, 400, 788), 0);
    // "Paused" at the right edge of the third line from the top while paused, and only then.
    const auto paused = [](const Screenshot& s) { return white(s, 740, 28, 800, 42) > 40; };
    EXPECT_FALSE(paused(shot));
    program.typeKey(XK_p);
    EXPECT_TRUE(program.waitForScreen(paused, 20));
    program.typeKey(XK_p);
    EXPECT_TRUE(program.waitForScreen([&paused](const Screenshot& s) { return !paused(s); }, 20));
}

// Where the samples cannot be read, the lens says why and the program goes on.
struct Path {
    const char* name;
    std::vector<std::string> environment;
    const char* caption;  // "X, Y" for the texel, 4 to 8 glyphs
};

class ProgramLensPath : public ProgramLens, public ::testing::WithParamInterface<Path> {};

TEST_P(ProgramLensPath, SaysWhyItCannotReadTheSamplesAndTheProgramRunsOn) {
    startFarFromTheCube(GetParam().environment);
    program.movePointer(400, 400);
    program.typeKey(XK_l);
    const std::string caption = GetParam().caption;
    const int length = static_cast<int>(caption.size());
    const int most = caption.find("X, Y") == std::string::npos ? length : length + 4;
    ASSERT_TRUE(program.waitForScreen(
        [length, most](const Screenshot& s) {
            return showsCaptionBetween(s, length, most) && magenta(s) > 40;
        },
        20));
    EXPECT_EQ(program.waitForExit(1), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramLensPath,
    ::testing::Values(
        Path{"MultisampleRenderbuffers",
             {"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
             "Lens: texel X, Y - renderbuffer samples cannot be read; resolved texel only"},
        Path{"NoFramebufferObjects",
             {"MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object"},
             "Lens: no framebuffer objects; nothing rendered to look at"},
        // Mesa keeps a compatibility context's GLSL at its own version unless the
        // GL's goes down too.
        Path{"NoGlsl150",
             {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130"},
             "Lens: texel X, Y - samples need GLSL 1.50; resolved texel only"}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
