// The picture type's pieces and the box filter, on small pictures made by hand.
#include "image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The 6 x 4 picture whose 2 x 2 blocks hold the number of their place, 10 * row + column, in red.
Image places() {
    // Without a fifth colour argument `filled` sets alpha to 255, so the picture is opaque and red
    // alone tells the blocks apart.
    Image image = filled(6, 4, 0, 0, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Both divisions drop the rest, so the four pixels of a block share one number: (5, 3)
            // gets 10 * 1 + 2 = 12, (1, 1) gets 0.
            image.at(x, y)[0] = static_cast<unsigned char>(10 * (y / 2) + x / 2);
        }
    }
    return image;
}

// The malformed case for the tests below: the sides still say 4 x 4, which needs 64 bytes, but 63
// are there.
Image ragged() {
    Image image = filled(4, 4, 1, 2, 3);
    image.rgba.pop_back();
    return image;
}

TEST(Image, AtIsTheColumnFromTheLeftAndTheRowFromTheTop) {
    Image image{3, 2, {}};
    // Each of the 24 bytes holds its own index, so a value read through `at` is the offset that
    // `at` worked out.
    for (unsigned char byte = 0; byte < 3 * 2 * 4; ++byte) {
        image.rgba.push_back(byte);
    }
    EXPECT_EQ(image.at(0, 0), &image.rgba[0]);
    EXPECT_EQ(image.at(2, 0)[0], 8);
    // Row 1 starts after three pixels of four bytes, at 12; the last pixel's alpha is 4 * (1 * 3 +
    // 2) + 3 = 23.
    EXPECT_EQ(image.at(0, 1)[0], 12);
    EXPECT_EQ(image.at(2, 1)[3], 23);
    // Writing through `at` changes the picture itself: (1, 1) is pixel 1 * 3 + 1 = 4, whose blue
    // is byte 18.
    image.at(1, 1)[2] = 99;
    EXPECT_EQ(image.rgba[4 * 4 + 2], 99);
}

TEST(Image, FilledHasTheColourEverywhereAndNothingForNoPixels) {
    const Image image = filled(3, 2, 10, 20, 30, 40);
    ASSERT_TRUE(isWellFormed(image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(std::vector<unsigned char>(&image.rgba[4 * p], &image.rgba[4 * p + 4]),
                  (std::vector<unsigned char>{10, 20, 30, 40}))
            << p;
    }
    EXPECT_EQ(filled(2, 2, 1, 2, 3).at(1, 1)[3], 255);
    // One side of zero or less makes the whole picture empty: {2, 0} comes back 0 wide, not 2 wide
    // without rows.
    for (const auto& size : {std::pair<int, int>{0, 2}, {2, 0}, {-1, 2}}) {
        const Image none = filled(size.first, size.second, 1, 2, 3);
        EXPECT_EQ(none.width, 0);
        EXPECT_TRUE(none.rgba.empty());
    }
}

TEST(Image, IsWellFormedWithAPixelAndFourBytesForEach) {
    EXPECT_TRUE(isWellFormed(filled(1, 1, 0, 0, 0)));
    EXPECT_FALSE(isWellFormed(ragged()));
    EXPECT_FALSE(isWellFormed(Image{}));
    EXPECT_FALSE(isWellFormed(Image{-1, 4, {}}));
    // The sides are fine here; one pixel needs four bytes and gets three.
    EXPECT_FALSE(isWellFormed(Image{1, 1, {1, 2, 3}}));
}

TEST(Image, IsOpaqueOnlyWithEveryAlphaFull) {
    Image image = filled(3, 3, 0, 0, 0);
    EXPECT_TRUE(isOpaque(image));
    // One alpha a single level short, in the last pixel, is enough to fail, so the check has to
    // reach the end of the picture.
    image.at(2, 2)[3] = 254;
    EXPECT_FALSE(isOpaque(image));
    makeOpaque(image);
    EXPECT_TRUE(isOpaque(image));
    EXPECT_EQ(image.rgba, filled(3, 3, 0, 0, 0).rgba);
    // Alpha alone changes: the colour stays.
    Image clear = filled(2, 1, 9, 8, 7, 0);
    EXPECT_FALSE(isOpaque(clear));
    makeOpaque(clear);
    EXPECT_EQ(clear.rgba, filled(2, 1, 9, 8, 7).rgba);
    // No pixels means no alpha below 255, yet the answer is still false: a picture that is not
    // well formed does not count as opaque.
    EXPECT_FALSE(isOpaque(Image{}));
    EXPECT_FALSE(isOpaque(ragged()));
}

TEST(Image, UpsideDownTurnsTheRowsOver) {
    const Image image = places();
    const Image turned = upsideDown(image);
    ASSERT_EQ(turned.width, 6);
    ASSERT_EQ(turned.height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Row y has to hold what row 3 - y held: row 0 of the turned picture starts with 10,
            // the red of the old row 3.
            EXPECT_EQ(turned.at(x, y)[0], image.at(x, 3 - y)[0]) << x << ", " << y;
        }
    }
    EXPECT_EQ(upsideDown(turned).rgba, image.rgba);
    EXPECT_TRUE(upsideDown(ragged()).rgba.empty());
}

TEST(Image, CroppedIsThePieceWithinThePicture) {
    // Columns 2 to 4 of rows 1 and 2. Row 1 lies in the upper blocks and gives 1, 1, 2; row 2 lies
    // in the lower ones and gives 11, 11, 12.
    const Image piece = cropped(places(), 2, 1, 3, 2);
    ASSERT_EQ(piece.width, 3);
    ASSERT_EQ(piece.height, 2);
    const unsigned char expected[] = {1, 1, 2, 11, 11, 12};
    for (int p = 0; p < 6; ++p) {
        EXPECT_EQ(piece.rgba[4 * p], expected[p]) << p;
    }
    EXPECT_EQ(cropped(places(), 0, 0, 6, 4).rgba, places().rgba);
    // Each rectangle crosses one border or has no area. {5, 0, 2, 1} wants columns 5 and 6 where 5
    // is the last. Such a piece comes back empty; it is not trimmed to the part that fits.
    const struct {
        int left, top, width, height;
    } outside[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {5, 0, 2, 1}, {0, 3, 1, 2},
                   {0, 0, 0, 2},  {0, 0, 2, 0},  {0, 0, 7, 4}, {0, 0, 6, 5}};
    for (const auto& c : outside) {
        const Image none = cropped(places(), c.left, c.top, c.width, c.height);
        EXPECT_EQ(none.width, 0) << c.left << " " << c.top << " " << c.width << " " << c.height;
        EXPECT_TRUE(none.rgba.empty());
    }
    EXPECT_TRUE(cropped(ragged(), 0, 0, 1, 1).rgba.empty());
}

TEST(BoxFilter, AveragesEachBlockRoundedToTheNearestLevelInPlace) {
    // The two 3 x 3 blocks of a 6 x 3: sums of 4 and 5 of 9, 0.44 and 0.56, fall either side of
    // the half level; 13 of 9 (1.44) and 14 of 9 (1.56) likewise.
    Image thirds = filled(6, 3, 0, 0, 0, 0);
    // k walks the first five places of a 3 x 3 block row by row: (0, 0), (1, 0), (2, 0), (0, 1),
    // (1, 1). Left red and right green get five ones, left blue four.
    for (int k = 0; k < 5; ++k) {
        thirds.at(k % 3, k / 3)[0] = 1;
        thirds.at(k % 3, k / 3)[2] = k < 4 ? 1 : 0;
        thirds.at(3 + k % 3, k / 3)[1] = 1;
    }
    // These two make left green 4 + 9 = 13, in opposite corners of the block, so a filter that
    // misses a corner gets another mean.
    thirds.at(0, 0)[1] = 4;
    thirds.at(2, 2)[1] = 9;
    thirds.at(3, 0)[0] = 13;
    thirds.at(5, 2)[2] = 14;
    thirds.at(4, 1)[3] = 255;
    const struct {
        std::string what;
        Image large;
        int scale;
        Image small;  // 0 x 0: none
    } cases[] = {
        // 4 x 2, top row then bottom row: two 2 x 2 blocks. Left: (0+1+1+1)/4 = 0.75 -> 1,
        // (10+10+11+11)/4 = 10.5 -> 11, 510/4 = 127.5 -> 128, 255. Right: 405/4 = 101.25 -> 101,
        // 0, 0, 2/4 = 0.5 -> 1.
        {"halves round up",
         Image{4, 2, {1, 11, 0,   255, 1, 11, 0,   255, /**/ 102, 0, 0, 0, 102, 0, 0, 2,
                      0, 10, 255, 255, 1, 10, 255, 255, /**/ 100, 0, 0, 0, 101, 0, 0, 0}},
         2, Image{2, 1, {1, 11, 128, 255, 101, 0, 0, 1}}},
        // Left block: red 5 of 9 -> 1, green 4 + 9 = 13 of 9 -> 1, blue 4 of 9 -> 0, alpha 0.
        // Right block: red 13 of 9 -> 1, green 5 of 9 -> 1, blue 14 of 9 -> 2, alpha 255 of 9 =
        // 28.3 -> 28.
        {"ninths round to the nearest", thirds, 3, Image{2, 1, {1, 1, 0, 0, 1, 1, 2, 28}}},
        {"each block keeps its place", places(), 2,
         [] {
             Image small = filled(3, 2, 0, 0, 0);
             // Halving `places` must leave one pixel for each block, with the block's own number:
             // row 1, column 2 is 12.
             const unsigned char red[] = {0, 1, 2, 10, 11, 12};
             for (int p = 0; p < 6; ++p) {
                 small.rgba[4 * p] = red[p];
             }
             return small;
         }()},
        {"scale 1 keeps the picture", places(), 1, places()},
        {"scale 0", filled(4, 4, 1, 2, 3), 0, Image{}},
        {"a scale below 0", filled(4, 4, 1, 2, 3), -2, Image{}},
        {"a scale that divides neither side", filled(4, 4, 1, 2, 3), 3, Image{}},
        {"a scale that divides one side", filled(6, 4, 1, 2, 3), 3, Image{}},
        {"a ragged picture", ragged(), 2, Image{}},
        {"no picture", Image{}, 2, Image{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Image small = boxFilter(c.large, c.scale);
        EXPECT_EQ(small.width, c.small.width);
        EXPECT_EQ(small.height, c.small.height);
        EXPECT_EQ(small.rgba, c.small.rgba);
    }
}

}  // namespace
