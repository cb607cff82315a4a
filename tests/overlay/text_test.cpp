/*
 * Draws bitmap text into an off-screen target of 200 by 40 pixels and judges the result by reading
 * the pixels back. The fixture gives each of its tests a fresh black target and resets both
 * matrices, so a test draws in green and then asks greenPixels how much was lit and between which
 * columns. The remaining checks query GL state around the drawing calls, or the font itself.
 */
#include "overlay/text.h"

#include "gl_startup.h"
#include "overlay/overlays.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 40;
const float GREEN[] = {0, 1, 0, 1};

class BitmapText : public ::testing::Test {
  protected:
    void SetUp() override {
        loadDriverEntryPoints();
        target = std::make_unique<OffscreenTarget>(WIDTH, HEIGHT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel with the origin at the bottom left, so positions in the tests
        // compare directly with pixel columns.
        gluOrtho2D(0, WIDTH, 0, HEIGHT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override { target.reset(); }

    // Pixels drawn in green, and the columns they span.
    int greenPixels(int* left = nullptr, int* right = nullptr) const {
        // With nothing green the span comes out inverted, left at WIDTH and right at -1, so a test
        // should also check the count. The two pointers go together: right is written whenever
        // left is given.
        const std::vector<unsigned char> image = target->pixels();
        int count = 0;
        int low = WIDTH;
        int high = -1;
        for (int p = 0; p < WIDTH * HEIGHT; ++p) {
            if (image[4 * p + 1] == 255 && image[4 * p] == 0) {
                ++count;
                low = std::min(low, p % WIDTH);
                high = std::max(high, p % WIDTH);
            }
        }
        if (left != nullptr) {
            *left = low;
            *right = high;
        }
        return count;
    }

    std::unique_ptr<OffscreenTarget> target;
};

TEST_F(BitmapText, DrawsAtTheRasterPositionEightPixelsAGlyph) {
    drawText2D("MMMM", 10, 10, GREEN, GLUT_BITMAP_8_BY_13);
    int left = 0;
    int right = 0;
    EXPECT_GT(greenPixels(&left, &right), 20);
    EXPECT_GE(left, 10);
    EXPECT_LT(right, 10 + 4 * 8);
    // The fourth glyph's cell starts at column 34, so a lit pixel beyond it shows that all four
    // advanced by 8.
    EXPECT_GT(right, 10 + 3 * 8);
}

TEST_F(BitmapText, HighBytesDrawNothingAndDoNotAdvance) {
    drawText2D("\x80\xff\xc3\xa9", 10, 10, GREEN, GLUT_BITMAP_8_BY_13);
    EXPECT_EQ(greenPixels(), 0);
    drawText2D("\xe9M", 10, 10, GREEN, GLUT_BITMAP_8_BY_13);
    int left = 0;
    int right = 0;
    EXPECT_GT(greenPixels(&left, &right), 0);
    // Had the byte advanced the position, the M would start at column 18 and fail this.
    EXPECT_LT(right, 10 + 8);  // the M sits where the rejected byte would have gone
}

TEST_F(BitmapText, AnInvalidRasterPositionLosesTheWholeLine) {
    // GL marks a raster position outside the view volume invalid and then drops every glyph, even
    // those that would have landed inside: here the second M would start at column 4.
    drawText2D("MMMMMMMMMM", -4, 10, GREEN, GLUT_BITMAP_8_BY_13);
    drawText2D("MMMM", 10, HEIGHT + 1, GREEN, GLUT_BITMAP_8_BY_13);
    EXPECT_EQ(greenPixels(), 0);
}

TEST_F(BitmapText, RestoresLightingAndColourAndLeavesTexturingOn) {
    for (bool lighting : {true, false}) {
        if (lighting) {
            glEnable(GL_LIGHTING);
        } else {
            glDisable(GL_LIGHTING);
        }
        // Turned off first, so that finding it on afterwards shows the text call did it.
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        glRasterPos2i(3, 4);
        const std::array<GLfloat, 4> rasterBefore = glFloat4(GL_CURRENT_RASTER_POSITION);
        drawText2D("", 50, 20, GREEN, GLUT_BITMAP_8_BY_13);
        drawText2D("abc", 50, 20, GREEN, GLUT_BITMAP_8_BY_13);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), lighting ? GL_TRUE : GL_FALSE);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(glFloat4(GL_CURRENT_RASTER_POSITION), rasterBefore);
    }
    // Even lit and textured, the text keeps its flat colour.
    EXPECT_GT(greenPixels(), 0);
}

TEST_F(BitmapText, ThreeDimensionalPositionGoesThroughTheMatrices) {
    glDisable(GL_TEXTURE_2D);
    const float position[] = {20, 10, 0};
    glTranslatef(100, 0, 0);
    drawText3D("MM", position, GREEN, GLUT_BITMAP_8_BY_13);
    int left = 0;
    int right = 0;
    EXPECT_GT(greenPixels(&left, &right), 0);
    // The translation by 100 plus the position's own 20 gives column 120.
    EXPECT_GE(left, 120);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(OverlayFont, IsTheFixedEightByThirteenFont) {
    EXPECT_EQ(overlayFont, GLUT_BITMAP_8_BY_13);
    EXPECT_EQ(glutBitmapWidth(overlayFont, 'M'), 8);
    // A proportional font would give the i fewer pixels than the M.
    EXPECT_EQ(glutBitmapWidth(overlayFont, 'i'), 8);
}

}  // namespace
