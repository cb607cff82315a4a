// The edge mask and the error, on small images made by hand.
#include "image_quality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

void setPixel(Image& image, int x, int y, std::vector<unsigned char> rgba) {
    std::copy(rgba.begin(), rgba.end(), image.at(x, y));
}

TEST(EdgeMask, IsThePixelsNeitherClearNorOpaque) {
    // 3 x 2 with the colour all alike: only alpha counts.
    Image reference = filled(3, 2, 200, 100, 50, 0);
    const unsigned char alphas[] = {0, 255, 1, 254, 128, 0};
    for (int p = 0; p < 6; ++p) {
        reference.rgba[4 * p + 3] = alphas[p];
    }
    EXPECT_EQ(edgeMask(reference), (Mask{0, 0, 1, 1, 1, 0}));
}

TEST(EdgeMask, FindsOneSampleInAnEightByEightBlockAfterTheBoxFilter) {
    // Four 8 x 8 blocks side by side, of them covered: none, one sample, all but one, all.
    Image large = filled(32, 8, 255, 255, 255, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int block = x / 8;
            const bool first = x % 8 == 0 && y == 0;
            const bool covered = block == 3 || (block == 1 && first) || (block == 2 && !first);
            if (covered) {
                setPixel(large, x, y, {200, 170, 40, 255});
            }
        }
    }
    const Image reference = boxFilter(large, 8);
    ASSERT_EQ(reference.width, 4);
    // 255 / 64 = 3.98 -> 4 and 255 * 63 / 64 = 251.02 -> 251: neither 0 nor 255.
    EXPECT_EQ(reference.rgba[4 * 1 + 3], 4);
    EXPECT_EQ(reference.rgba[4 * 2 + 3], 251);
    EXPECT_EQ(edgeMask(reference), (Mask{0, 1, 1, 0}));
}

TEST(EdgeMask, GivesNothingForAnImageThatIsNotWellFormed) {
    Image ragged = filled(4, 4, 1, 2, 3, 128);
    ragged.rgba.pop_back();
    EXPECT_TRUE(edgeMask(ragged).empty());
    EXPECT_TRUE(edgeMask(Image{}).empty());
    EXPECT_TRUE(edgeMask(Image{-1, 4, {}}).empty());
}

// Four edge pixels of sixteen: the second row.
const Mask SECOND_ROW = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};

TEST(ImageError, IsZeroForIdenticalImages) {
    Image reference = filled(4, 4, 128, 64, 32);
    setPixel(reference, 1, 1, {0, 255, 7, 255});
    const ImageError error = imageError(reference, reference, SECOND_ROW);
    EXPECT_EQ(error.edge.pixels, 4);
    EXPECT_EQ(error.whole.pixels, 16);
    EXPECT_EQ(meanLevels(error.edge), 0.0);
    EXPECT_EQ(offShare(error.edge), 0.0);
    EXPECT_EQ(meanLevels(error.whole), 0.0);
    EXPECT_EQ(offShare(error.whole), 0.0);
}

TEST(ImageError, CountsOneFlippedEdgePixel) {
    const Image reference = filled(4, 4, 128, 128, 128);
    Image image = reference;
    setPixel(image, 2, 1, {255, 255, 255, 255});
    const ImageError error = imageError(image, reference, SECOND_ROW);
    // 127 levels in each of three channels: 381 over 4 pixels of 3 channels, and over 16.
    EXPECT_DOUBLE_EQ(meanLevels(error.edge), 31.75);
    EXPECT_DOUBLE_EQ(offShare(error.edge), 0.25);
    EXPECT_DOUBLE_EQ(meanLevels(error.whole), 7.9375);
    EXPECT_DOUBLE_EQ(offShare(error.whole), 0.0625);
    // The same pixel off the edge counts for the whole image only.
    Image offEdge = reference;
    setPixel(offEdge, 2, 3, {255, 255, 255, 255});
    const ImageError outside = imageError(offEdge, reference, SECOND_ROW);
    EXPECT_EQ(meanLevels(outside.edge), 0.0);
    EXPECT_DOUBLE_EQ(meanLevels(outside.whole), 7.9375);
}

TEST(ImageError, IsAUniformOffsetAndCountsOnlyWhatIsMoreThan16Off) {
    const struct {
        int offset;
        double off;
    } cases[] = {{1, 0.0}, {10, 0.0}, {16, 0.0}, {17, 1.0}, {-17, 1.0}, {100, 1.0}};
    for (const auto& c : cases) {
        const Image reference = filled(4, 4, 120, 110, 100, 255);
        // Alpha is no colour: a difference there counts for nothing.
        const Image image = filled(4, 4, static_cast<unsigned char>(120 + c.offset),
                                   static_cast<unsigned char>(110 + c.offset),
                                   static_cast<unsigned char>(100 + c.offset), 0);
        const ImageError error = imageError(image, reference, SECOND_ROW);
        const double levels = c.offset < 0 ? -c.offset : c.offset;
        EXPECT_DOUBLE_EQ(meanLevels(error.edge), levels) << c.offset;
        EXPECT_DOUBLE_EQ(meanLevels(error.whole), levels) << c.offset;
        EXPECT_DOUBLE_EQ(offShare(error.edge), c.off) << c.offset;
        EXPECT_DOUBLE_EQ(offShare(error.whole), c.off) << c.offset;
    }
    // One channel far off is enough.
    Image reference = filled(4, 4, 50, 50, 50);
    Image blueOff = filled(4, 4, 50, 50, 67);
    EXPECT_DOUBLE_EQ(offShare(imageError(blueOff, reference, {}).whole), 1.0);
    EXPECT_DOUBLE_EQ(meanLevels(imageError(blueOff, reference, {}).whole), 17.0 / 3);
}

TEST(ImageError, HasNoPixelsForImagesThatDoNotMatch) {
    const Image four = filled(4, 4, 1, 2, 3);
    Image ragged = four;
    ragged.rgba.resize(ragged.rgba.size() - 4);
    const struct {
        Image image;
        Image reference;
    } cases[] = {{four, filled(4, 2, 1, 2, 3)}, {four, ragged}, {ragged, four}, {Image{}, Image{}}};
    for (const auto& c : cases) {
        const ImageError error = imageError(c.image, c.reference, SECOND_ROW);
        EXPECT_EQ(error.edge.pixels, 0);
        EXPECT_EQ(error.whole.pixels, 0);
        EXPECT_EQ(meanLevels(error.whole), 0.0);
        EXPECT_EQ(offShare(error.whole), 0.0);
    }
    // A mask of another size marks no pixel as edge; the whole image still counts.
    const ImageError noMask = imageError(four, four, Mask(15, 1));
    EXPECT_EQ(noMask.edge.pixels, 0);
    EXPECT_EQ(noMask.whole.pixels, 16);
}

TEST(ErrorSum, PoolsPixelsBeforeAveraging) {
    // 2 pixels 30 levels off in total and 1 of them off; 6 pixels 0 off: the mean over all 8.
    const ErrorSum pooled = ErrorSum{2, 30, 1} + ErrorSum{6, 0, 0};
    EXPECT_EQ(pooled.pixels, 8);
    EXPECT_DOUBLE_EQ(meanLevels(pooled), 30.0 / 24);
    EXPECT_DOUBLE_EQ(offShare(pooled), 0.125);
    EXPECT_EQ(meanLevels(ErrorSum{}), 0.0);
    EXPECT_EQ(offShare(ErrorSum{}), 0.0);
}

}  // namespace
