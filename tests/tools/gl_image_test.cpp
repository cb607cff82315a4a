// Pictures read back from a framebuffer and a texture on the real driver, turned top row first.
#include "gl_image.h"

#include "gl_startup.h"
#include "support/offscreen_target.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Unequal, so that swapping width and height somewhere shows up.
constexpr int WIDTH = 5;
constexpr int HEIGHT = 4;

// Exact match of all four bytes, alpha included.
bool hasColour(const Image& image, int x, int y, std::vector<unsigned char> rgba) {
    return std::vector<unsigned char>(image.at(x, y), image.at(x, y) + 4) == rgba;
}

// A target cleared to blue with its bottom row (GL's row 0) red and its left column half-clear
// green.
void drawRows(const OffscreenTarget& target) {
    target.bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so each further clear paints just its own strip over the
    // blue.
    glScissor(0, 0, WIDTH, 1);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Starts at row 1, leaving the bottom left corner red.
    glScissor(0, 1, 1, HEIGHT - 1);
    glClearColor(0, 1, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// A fatal failure in here leaves this function but not the test that called it.
void expectTopRowFirst(const Image& image) {
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    ASSERT_TRUE(isWellFormed(image));
    for (int x = 0; x < WIDTH; ++x) {
        EXPECT_TRUE(hasColour(image, x, HEIGHT - 1, {255, 0, 0, 255})) << x;
    }
    // Stops before the last row, which is red from end to end.
    for (int y = 0; y + 1 < HEIGHT; ++y) {
        EXPECT_TRUE(hasColour(image, 0, y, {0, 255, 0, 0})) << y;
        EXPECT_TRUE(hasColour(image, WIDTH - 1, y, {0, 0, 255, 255})) << y;
    }
}

TEST(GlImage, FramebufferImageHasGlsBottomRowLast) {
    loadDriverEntryPoints();
    OffscreenTarget target(WIDTH, HEIGHT);
    drawRows(target);
    // No target is passed: the read relies on the one drawRows left bound.
    expectTopRowFirst(framebufferImage(WIDTH, HEIGHT));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlImage, TextureImageHasGlsBottomRowLastAndLeavesNoTextureBound) {
    loadDriverEntryPoints();
    OffscreenTarget target(WIDTH, HEIGHT);
    drawRows(target);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Copies from the bound framebuffer with GL's row order unchanged, so the turning over is left
    // to textureImage. An RGBA format is needed to keep the green column's zero alpha.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, WIDTH, HEIGHT, 0);
    // Unbound first, so textureImage has to find the texture by the name it is given.
    glBindTexture(GL_TEXTURE_2D, 0);
    expectTopRowFirst(textureImage(texture, WIDTH, HEIGHT));
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlImage, IsEmptyForNoPixels) {
    loadDriverEntryPoints();
    // Zero in either direction and a negative width. GL reports an error for negative sizes, so
    // the check after the loop also shows that none reached it.
    for (const auto& size : {std::pair<int, int>{0, 4}, {5, 0}, {-1, 4}}) {
        EXPECT_TRUE(framebufferImage(size.first, size.second).rgba.empty());
        EXPECT_EQ(textureImage(0, size.first, size.second).width, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
