// The key list as the window shows it: drawn into a real framebuffer, read back pixel by pixel
// and read as text against the font's own glyphs.
#include "app/frame.h"
#include "app/input.h"
#include "app/window.h"
#include "gl_startup.h"
#include "overlay/overlays.h"
#include "shared/state.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using Image = std::vector<unsigned char>;

// The glyphs of the 8 x 13 font reach from 2 pixels below the baseline to 10 above it; a cell
// takes in a pixel more each way.
constexpr int CELL_BELOW = 3;
constexpr int CELL_HEIGHT = 16;

struct Picture {
    Image rgba;  // bottom row first
    int width;
    int height;
    const unsigned char* at(int x, int y) const {
        return &rgba[4 * (static_cast<size_t>(y) * width + x)];
    }
};

// Light text on anything darker than mid grey.
bool lit(const Picture& picture, int x, int y) {
    const unsigned char* p = picture.at(x, y);
    return p[0] > 160 && p[1] > 160 && p[2] > 160;
}

std::string cellPattern(const Picture& picture, int left, int baseline) {
    std::string bits;
    for (int y = baseline - CELL_BELOW; y < baseline - CELL_BELOW + CELL_HEIGHT; ++y) {
        for (int x = left; x < left + 8; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < picture.width && y < picture.height;
            bits += inside && lit(picture, x, y) ? '#' : '.';
        }
    }
    return bits;
}

// Reads rows of text out of a picture, wherever they stand, through the glyphs of every printable
// character as the font draws them here.
class TextReader {
  public:
    TextReader() {
        const int width = 8 * 96;
        // Whenever the first test asks for it, whatever that test has set up.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        {
            OffscreenTarget target(width, CELL_HEIGHT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, width, 0, CELL_HEIGHT, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glDisable(GL_LIGHTING);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_COLOR_MATERIAL);
            glDisable(GL_BLEND);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3f(1, 1, 1);
            glRasterPos2i(0, CELL_BELOW);
            for (int c = 32; c < 127; ++c) {
                glutBitmapCharacter(GLUT_BITMAP_8_BY_13, c);
            }
            const Picture glyphs{target.pixels(), width, CELL_HEIGHT};
            for (int c = 32; c < 127; ++c) {
                glyphs_.emplace(cellPattern(glyphs, 8 * (c - 32), CELL_BELOW),
                                static_cast<char>(c));
            }
        }
        ext::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }

    // Every row, top first, in which each cell left of `width` is a glyph and some are letters:
    // the words of the row, split where two spaces or more stand between them.
    std::vector<std::vector<std::string>> rows(const Picture& picture, int width) const {
        std::vector<std::vector<std::string>> found;
        for (int baseline = picture.height; baseline >= 0; --baseline) {
            for (int offset = 0; offset < 8; ++offset) {
                std::string text;
                if (readRow(picture, baseline, offset, width, text)) {
                    found.push_back(columns(text));
                }
            }
        }
        return found;
    }

  private:
    bool readRow(const Picture& picture, int baseline, int offset, int width,
                 std::string& text) const {
        bool letters = false;
        for (int left = offset; left + 8 <= width; left += 8) {
            const auto glyph = glyphs_.find(cellPattern(picture, left, baseline));
            if (glyph == glyphs_.end()) {
                return false;
            }
            text += glyph->second;
            letters = letters || std::isalpha(static_cast<unsigned char>(glyph->second));
        }
        return letters;
    }

    static std::vector<std::string> columns(std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        std::vector<std::string> words;
        std::string::size_type at = text.find_first_not_of(' ');
        while (at != std::string::npos) {
            std::string::size_type end = text.find("  ", at);
            words.push_back(text.substr(at, end == std::string::npos ? end : end - at));
            at = end == std::string::npos ? end : text.find_first_not_of(' ', end);
        }
        return words;
    }

    std::map<std::string, char> glyphs_;
};

const TextReader& reader() {
    static const TextReader instance;
    return instance;
}

using Rows = std::vector<std::vector<std::string>>;

// What the list says, row by row, in words of the test's own.
const Rows EVERY_ROW = {
    {"Keys and mouse"},
    {"SPACE", "MSAA on or off"},
    {"d or D", "filled, wireframe or points"},
    {"p or P", "pause or resume the spin"},
    {"l or L", "lens on the samples under the pointer"},
    {"+, - or =", "lens zoom in or out"},
    {"k, K or middle button", "pin or unpin the lens"},
    {"s or S", "how the samples are shaded"},
    {"r or R", "blit or kernel resolve"},
    {"[ and ]", "kernel radius"},
    {"h, H or F1", "show or hide this list"},
    {"left button drag", "orbit the camera"},
    {"right button drag", "camera nearer or farther"},
    {"ESC", "quit"},
};

std::string shown(const Rows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& word : row) {
            text += "[" + word + "] ";
        }
        text += "\n";
    }
    return text;
}

constexpr float GREY = 0.4f;  // what lies under the list, 102 of 255

// drawKeyList over a grey picture of `width` x `height`, as the frame calls it.
Picture drawnList(int width, int height) {
    loadDriverEntryPoints();
    resetState();
    windowWidth = width;
    windowHeight = height;
    OffscreenTarget target(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(GREY, GREY, GREY, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawKeyList();
    Picture picture{target.pixels(), width, height};
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

bool grey(const unsigned char* p) {
    return p[0] == 102 && p[1] == 102 && p[2] == 102;
}

// The box around the pixels that the list has darkened.
struct Box {
    int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
};
Box darkened(const Picture& picture) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.at(x, y);
            if (p[0] < 60 && p[1] < 60 && p[2] < 60) {
                box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x + 1),
                       std::max(box.top, y + 1)};
            }
        }
    }
    return box;
}

TEST(DrawKeyList, ListsEveryKeyAndMouseActionWithWhatItDoes) {
    const Picture picture = drawnList(800, 800);
    EXPECT_EQ(shown(reader().rows(picture, picture.width)), shown(EVERY_ROW));
}

TEST(DrawKeyList, SitsTopLeftOverADarkBackingClearOfTheOtherOverlays) {
    const Picture picture = drawnList(800, 800);
    const Box box = darkened(picture);
    // A quarter of the grey shows through.
    const unsigned char* inside = picture.at(box.left + 2, box.top - 2);
    EXPECT_NEAR(inside[0], 102 / 4, 2);
    EXPECT_EQ(inside[0], inside[2]);
    EXPECT_EQ(box.left, 0);
    // Below the status lines' glyphs (down to 28 pixels from the top), above the hints' (up to
    // 25 from the bottom), left of the frame rate ("9999.9 FPS") and of the lens's corner
    // (300 x 320 at the bottom right).
    EXPECT_LE(box.top, 800 - 29);
    EXPECT_GE(box.bottom, 26);
    EXPECT_TRUE(box.right <= 800 - 80 || box.top <= 800 - 14);
    EXPECT_TRUE(box.right <= 800 - 300 || box.bottom >= 320);
    // Everything outside it is left as it was.
    int changed = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.bottom && y < box.top;
            changed += !inBox && !grey(picture.at(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST(DrawKeyList, ALowWindowShowsTheRowsThatFitAboveTheKeyHint) {
    // The status lines take the top 32 pixels, the two hint lines the bottom 29; rows are 16
    // apart.
    const struct {
        int height;
        size_t rows;
    } cases[] = {{800, 14}, {200, 7}, {150, 4}, {109, 2}, {108, 0}, {40, 0}, {1, 0}};
    for (const auto& c : cases) {
        const Picture picture = drawnList(640, c.height);
        const Rows rows = reader().rows(picture, picture.width);
        ASSERT_EQ(rows.size(), c.rows) << c.height << " pixels high:\n" << shown(rows);
        EXPECT_EQ(shown(rows), shown(Rows(EVERY_ROW.begin(), EVERY_ROW.begin() + c.rows)));
        if (c.rows > 0) {
            EXPECT_GE(darkened(picture).bottom, 26) << c.height;
        } else {
            EXPECT_EQ(darkened(picture).right, -1) << c.height << ": a backing without text";
        }
    }
}

TEST(DrawKeyList, ANarrowWindowCutsTheListAtItsEdge) {
    const Picture picture = drawnList(130, 300);
    EXPECT_EQ(darkened(picture).right, 130);
    EXPECT_EQ(reader().rows(picture, picture.width).front(),
              (std::vector<std::string>{"Keys and mouse"}))
        << shown(reader().rows(picture, picture.width));
}

TEST(DrawKeyList, IsFilledInEveryPolygonStyleAndLeavesTheStateAsItFoundIt) {
    loadDriverEntryPoints();
    resetState();
    windowWidth = 640;
    windowHeight = 480;
    OffscreenTarget target(640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(GREY, GREY, GREY, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // As the wireframe style leaves it, and with the depth test on and a nearer picture in the
    // depth buffer: the list shows all the same.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    // Colour material on, as the program has it: the current colour is the material's too.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    drawKeyList();
    const Picture picture{target.pixels(), 640, 480};
    EXPECT_EQ(reader().rows(picture, picture.width).size(), EVERY_ROW.size());
    const Box box = darkened(picture);
    const unsigned char* middle = picture.at((box.left + box.right) / 2, box.bottom + 3);
    EXPECT_NEAR(middle[0], 102 / 4, 2);

    std::array<GLint, 2> modes{};
    glGetIntegerv(GL_POLYGON_MODE, modes.data());
    EXPECT_EQ(modes, (std::array<GLint, 2>{GL_LINE, GL_LINE}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    const std::array<GLfloat, 4> color = glFloat4(GL_CURRENT_COLOR);
    EXPECT_FLOAT_EQ(color[0], 0.1f);
    EXPECT_FLOAT_EQ(color[3], 0.4f);
    std::array<GLfloat, 4> diffuse{};
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse.data());
    EXPECT_EQ(diffuse, (std::array<GLfloat, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
    glDisable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frames of the program in the suite's window, read before the swap; the offscreen pass left out.
class Frames : public ::testing::Test {
  protected:
    void SetUp() override {
        loadDriverEntryPoints();
        resetState();
        setupGlState();
        onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        presentFrame = keepFrame;
    }
    void TearDown() override {
        presentFrame = savedPresent;
        resetState();
    }

    static Picture frame() {
        onDisplay();
        return {kept, windowWidth, windowHeight};
    }

  private:
    static void keepFrame() {
        glReadBuffer(GL_BACK);
        kept = readPixels(windowWidth, windowHeight);
    }
    static Image kept;
    void (*savedPresent)() = presentFrame;
};
Image Frames::kept;

// Pixels that differ below the status lines, whose render time and frame rate change.
int differingPixels(const Picture& a, const Picture& b) {
    int differing = 0;
    for (int y = 0; y < a.height - 30; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!std::equal(a.at(x, y), a.at(x, y) + 4, b.at(x, y))) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST_F(Frames, HAndF1ShowAndHideTheList) {
    const Picture plain = frame();
    EXPECT_TRUE(reader().rows(plain, plain.width).empty() ||
                reader().rows(plain, plain.width).front() != EVERY_ROW.front());
    const struct {
        bool special;
        int key;
        bool shownAfter;
    } presses[] = {{false, 'h', true},         {false, 'h', false},          {false, 'H', true},
                   {true, GLUT_KEY_F1, false}, {true, GLUT_KEY_F1, true},    {false, 'H', false},
                   {true, GLUT_KEY_F2, false}, {true, GLUT_KEY_LEFT, false}, {false, 'j', false}};
    for (const auto& press : presses) {
        if (press.special) {
            onSpecialKey(press.key, 10, 10);
        } else {
            onKeyboard(static_cast<unsigned char>(press.key), 10, 10);
        }
        EXPECT_EQ(keyListShown, press.shownAfter) << press.key;
        const Picture now = frame();
        // The terms' column, which the window is wide enough for.
        const Rows rows = reader().rows(now, 8 * 19);
        const auto has = [&rows](const std::vector<std::string>& row) {
            return std::find(rows.begin(), rows.end(), row) != rows.end();
        };
        EXPECT_EQ(has({"Keys and mouse"}), press.shownAfter) << press.key << "\n" << shown(rows);
        // The first row; the window is too low for all of them.
        EXPECT_EQ(has({"SPACE"}), press.shownAfter) << press.key;
        if (!press.shownAfter) {
            EXPECT_EQ(differingPixels(now, plain), 0) << press.key;
        }
    }
}

}  // namespace
