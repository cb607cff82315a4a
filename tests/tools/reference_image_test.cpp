// The supersampled reference of the offscreen pass, made on the real driver.
#include "reference_image.h"

#include "app/frame.h"
#include "app/window.h"
#include "gl_startup.h"
#include "shared/state.h"
#include "support/gl_test_util.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Looks at the colour alone; alpha does not matter.
bool white(const Image& image, int x, int y) {
    const unsigned char* p = image.at(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

TEST(ReferenceScale, IsTheLargestThatFitsTheLimit) {
    // The result is the smaller of `wanted` and limit / side rounded down: 2047 / 256 gives 7,
    // 1024 / 256 gives 4, 255 / 256 gives 0. A side of 0 gives 0 as well.
    const struct {
        int wanted, side, limit, scale;
    } cases[] = {
        {8, 256, 16384, 8}, {8, 256, 2048, 8}, {8, 256, 2047, 7}, {8, 256, 1024, 4},
        {8, 256, 256, 1},   {8, 256, 255, 0},  {8, 256, 0, 0},    {3, 100, 16384, 3},
        {0, 256, 16384, 0}, {8, 0, 16384, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaleWithin(c.wanted, c.side, c.limit), c.scale)
            << c.wanted << " " << c.side << " " << c.limit;
    }
}

TEST(ReferenceScale, IsTheFullEightOnThisDriver) {
    startUpInCurrentContext();
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    // 2048 is 8 times the 256 pixels of the offscreen target, the least limit at which scale 8
    // still fits.
    ASSERT_GE(limit, 2048);
    EXPECT_EQ(referenceScale(), 8);
    EXPECT_EQ(referenceScale(3), 3);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
}

TEST(Reference, AtScaleOneIsThePassItselfSingleSampled) {
    startUpInCurrentContext();
    const SpinAngles angles = spinAngles(20.0);
    // The pass has to be single-sampled like the reference; with multisampling its edge pixels
    // would be blends and differ.
    msaaOn = false;
    renderOffscreenPass(angles);
    const Image pass = offscreenImage();
    const Reference reference = renderReference(angles, 1);
    ASSERT_EQ(reference.image.width, RENDER_TARGET_WIDTH);
    ASSERT_EQ(reference.image.height, RENDER_TARGET_HEIGHT);
    const ImageError error = imageError(pass, reference.image, reference.edge);
    EXPECT_EQ(error.whole.pixels, RENDER_TARGET_WIDTH * RENDER_TARGET_HEIGHT);
    // Not merely close: at scale 1 there is nothing to average, so the colours have to agree
    // exactly.
    EXPECT_EQ(error.whole.levels, 0);
    // A pixel of one sample is covered or not.
    EXPECT_EQ(error.edge.pixels, 0);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
}

TEST(Reference, EdgeIsTheBandWhereTheModelMeetsTheBackground) {
    startUpInCurrentContext();
    const SpinAngles angles = spinAngles(20.0);
    const Reference reference = renderReference(angles, 8);
    const Image& image = reference.image;
    ASSERT_EQ(image.width, RENDER_TARGET_WIDTH);
    ASSERT_EQ(reference.edge.size(), static_cast<size_t>(image.width) * image.height);
    int edge = 0;
    int besideWhite = 0;
    int whiteEdge = 0;
    // The outermost pixels are left out so that the 3 x 3 neighbourhood below stays inside the
    // picture.
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            if (!reference.edge[y * image.width + x]) {
                continue;
            }
            ++edge;
            // An edge pixel can still round to pure white when very little of it is covered; the
            // limit below allows for a few of these.
            whiteEdge += white(image, x, y) ? 1 : 0;
            bool nearWhite = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    nearWhite = nearWhite || white(image, x + dx, y + dy);
                }
            }
            besideWhite += nearWhite ? 1 : 0;
        }
    }
    // The silhouette of a model some 150 pixels across: a band of a pixel or two around it, each
    // a blend of gold and white next to the white background.
    EXPECT_GT(edge, 400);
    EXPECT_LT(edge, 2500);
    // For 1000 edge pixels this asks for at least 950 with white in their neighbourhood; the next
    // line lets at most 20 be white themselves.
    EXPECT_GE(besideWhite, edge * 95 / 100);
    EXPECT_LE(whiteEdge, edge / 50);
    // Far from the model, in the corner, only white.
    EXPECT_TRUE(white(image, 0, 0));
    // The mask is stored row by row, so entry 0 belongs to the corner pixel checked above.
    EXPECT_FALSE(reference.edge[0]);
}

TEST(Reference, IsEmptyForNoScale) {
    startUpInCurrentContext();
    const Reference reference = renderReference(spinAngles(0.0), 0);
    EXPECT_EQ(reference.image.width, 0);
    EXPECT_TRUE(reference.edge.empty());
}

}  // namespace
