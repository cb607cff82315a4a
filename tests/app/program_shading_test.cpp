// The shading modes chosen as a person chooses them: s through the X server, and the status line
// that the window then shows below the two of the MSAA state and the render time.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The overlay font's glyphs: 8 pixels apart from x = 1, 13 pixels a line, each line's cells 13
// rows high from 11 above its baseline to 2 below (the font's descent). The MSAA line is the first
// from the top, the render time the second, the shading's line the third.
constexpr int GLYPH_WIDTH = 8;
constexpr int LINE_HEIGHT = 13;
constexpr int SHADING_LINE = 3;

// The white pixels of one glyph cell of the line, row by row.
using Cell = std::vector<bool>;

Cell cellAt(const Screenshot& shot, int line, int index) {
    Cell cell;
    const int left = 1 + GLYPH_WIDTH * index;
    for (int y = line * LINE_HEIGHT - 11; y < line * LINE_HEIGHT + 2; ++y) {
        for (int x = left; x < left + GLYPH_WIDTH; ++x) {
            const unsigned char* p = shot.at(x, y);
            cell.push_back(p[0] == 255 && p[1] == 255 && p[2] == 255);
        }
    }
    return cell;
}

bool blank(const Cell& cell) {
    for (bool white : cell) {
        if (white) {
            return false;
        }
    }
    return true;
}

// The cells of the shading line's band, as many as fit across the window.
std::vector<Cell> lineCells(const Screenshot& shot) {
    std::vector<Cell> cells;
    for (int i = 0; 1 + GLYPH_WIDTH * (i + 1) <= shot.width; ++i) {
        cells.push_back(cellAt(shot, SHADING_LINE, i));
    }
    return cells;
}

bool bandIsEmpty(const Screenshot& shot) {
    for (const Cell& cell : lineCells(shot)) {
        if (!blank(cell)) {
            return false;
        }
    }
    return true;
}

// What the glyphs of the texts read so far look like. A text is read as shown when its cells
// are as many as its characters, blank exactly at its spaces, the same for the same character
// and different for different ones, over this text, every one read before it and the fixed
// beginnings of the two status lines above it: a character wrong, missing or added shows as a
// glyph out of place or a line of another length.
class GlyphBook {
  public:
    bool shows(const Screenshot& shot, const std::string& text) {
        const std::vector<Cell> cells = lineCells(shot);
        if (cells.size() < text.size()) {
            return false;
        }
        std::map<char, Cell> seen = glyphs_;
        const struct {
            int line;
            const char* text;
        } fixed[] = {{1, "MSAA: "}, {2, "Render-To-Texture Time: "}};
        for (const auto& known : fixed) {
            for (int i = 0; known.text[i] != '\0'; ++i) {
                if (known.text[i] != ' ') {
                    seen[known.text[i]] = cellAt(shot, known.line, i);
                }
            }
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            const char c = i < text.size() ? text[i] : ' ';
            if (blank(cells[i]) != (c == ' ')) {
                return false;
            }
            if (c == ' ') {
                continue;
            }
            const auto known = seen.find(c);
            if (known != seen.end()) {
                if (known->second != cells[i]) {
                    return false;
                }
                continue;
            }
            for (const auto& other : seen) {
                if (other.second == cells[i]) {
                    return false;
                }
            }
            seen[c] = cells[i];
        }
        glyphs_ = seen;
        return true;
    }

  private:
    std::map<char, Cell> glyphs_;
};

class ProgramShading : public ::testing::Test {
  protected:
    void start(const std::vector<std::string>& environment = {}) {
        ASSERT_TRUE(program.start(programPath(),
                                  uniqueInvocationName(programDirectory(), "aacube-shading"),
                                  environment));
        ASSERT_TRUE(program.waitForWindow(30));
        ASSERT_TRUE(
            program.waitForScreen([](const Screenshot& s) { return goldPixels(s) > 1000; }, 30));
        // No line of the shading's before s is pressed.
        EXPECT_TRUE(bandIsEmpty(program.screenshot()));
        startUpOutput = program.standardOutput();
    }
    // Read after the program has ended, so that nothing it wrote waits in its buffer: s prints
    // nothing, and the output is what `printedBeforeExit` adds to the start-up report.
    void TearDown() override {
        program.closeWindow();
        EXPECT_EQ(program.waitForExit(30), 0);
        EXPECT_EQ(program.standardError(), "");
        EXPECT_EQ(program.standardOutput(), startUpOutput + printedBeforeExit);
    }

    // Types the key and waits until the line says `text`.
    void typeAndExpect(unsigned long keysym, bool shift, const std::string& text) {
        program.typeKey(keysym, shift);
        Screenshot last;
        const bool shown = program.waitForScreen(
            [&](const Screenshot& s) {
                last = s;
                return book.shows(s, text);
            },
            20);
        EXPECT_TRUE(shown) << "after " << (shift ? "shift+" : "") << keysym << ", not \"" << text
                           << "\"; the line holds " << lineLength(last) << " glyphs";
    }

    static int lineLength(const Screenshot& shot) {
        const std::vector<Cell> cells = lineCells(shot);
        int length = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!blank(cells[i])) {
                length = static_cast<int>(i) + 1;
            }
        }
        return length;
    }

    ProgramSession program;
    GlyphBook book;
    std::string startUpOutput;
    std::string printedBeforeExit;
};

TEST_F(ProgramShading, SAndShiftSCycleTheFourModesAndMsaaOffShadesAtThePixelCentre) {
    start();
    EXPECT_EQ(withLimitsMasked(startUpOutput), startUpReportWithMultisampleTextures());
    typeAndExpect(XK_s, false, "Shading: at every sample");
    typeAndExpect(XK_s, true, "Shading: centroid (driver)");
    typeAndExpect(XK_s, false, "Shading: true centroid");
    typeAndExpect(XK_s, true, "Shading: at the pixel centre");
    typeAndExpect(XK_s, false, "Shading: at every sample");
    program.typeKey(XK_space);
    ASSERT_TRUE(program.waitForOutput("MSAA mode: 0\n", 20));
    typeAndExpect(XK_s, false, "Shading: centroid (driver) - MSAA off: at the pixel centre");
    typeAndExpect(XK_s, false, "Shading: true centroid - MSAA off: at the pixel centre");
    typeAndExpect(XK_s, false, "Shading: at the pixel centre");
    program.typeKey(XK_space);
    ASSERT_TRUE(program.waitForOutput("MSAA mode: 0\nMSAA mode: 4\n", 20));
    typeAndExpect(XK_s, false, "Shading: at every sample");
    printedBeforeExit = "MSAA mode: 0\nMSAA mode: 4\n";
}

// A GL that lacks what a mode needs: s passes over it, and the line says why until the next press.
struct Lacking {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> lines;  // after each press of s
};

class ProgramShadingLacking : public ProgramShading,
                              public ::testing::WithParamInterface<Lacking> {};

TEST_P(ProgramShadingLacking, SPassesOverTheModesItCannotRunAndSaysWhy) {
    start(GetParam().environment);
    for (const std::string& line : GetParam().lines) {
        typeAndExpect(XK_s, false, line);
    }
}

// Mesa keeps a compatibility context's GLSL at its own version unless the GL's goes down too.
INSTANTIATE_TEST_SUITE_P(
    Drivers, ProgramShadingLacking,
    ::testing::Values(Lacking{"Gl33WithTheExtensions",
                              {"MESA_GL_VERSION_OVERRIDE=3.3", "MESA_GLSL_VERSION_OVERRIDE=330"},
                              {"Shading: at every sample", "Shading: centroid (driver)",
                               "Shading: true centroid", "Shading: at the pixel centre"}},
                      Lacking{
                          "Gl33WithoutSampleShadingOrGpuShader5",
                          {"MESA_GL_VERSION_OVERRIDE=3.3", "MESA_GLSL_VERSION_OVERRIDE=330",
                           "MESA_EXTENSION_OVERRIDE=-GL_ARB_sample_shading -GL_ARB_gpu_shader5"},
                          {"Shading: centroid (driver) - at every sample needs GL 4.0 or "
                           "GL_ARB_sample_shading",
                           "Shading: at the pixel centre - true centroid needs GLSL 4.00 or "
                           "GL_ARB_gpu_shader5",
                           "Shading: centroid (driver) - at every sample needs GL 4.0 or "
                           "GL_ARB_sample_shading"}},
                      Lacking{"Glsl130",
                              {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130"},
                              {"Shading: at every sample",
                               "Shading: at the pixel centre - centroid (driver) needs GLSL 1.50",
                               "Shading: at every sample"}},
                      Lacking{"Glsl130WithoutSampleShading",
                              {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130",
                               "MESA_EXTENSION_OVERRIDE=-GL_ARB_sample_shading"},
                              {"Shading: at the pixel centre - at every sample needs GL 4.0 or "
                               "GL_ARB_sample_shading",
                               "Shading: at the pixel centre - at every sample needs GL 4.0 or "
                               "GL_ARB_sample_shading"}}),
    [](const ::testing::TestParamInfo<Lacking>& info) { return std::string(info.param.name); });

}  // namespace
