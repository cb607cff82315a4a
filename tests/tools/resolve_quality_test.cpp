// The kernel-filtered reference, the ring's error and the edge's width, on small images whose
// results are worked out here.
#include "resolve_quality.h"

#include "resolve/resolve_kernels.h"
#include "support/kernel_named.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void setGrey(Image& image, int x, int y, int level, int alpha = 255) {
    unsigned char* p = image.at(x, y);
    p[0] = p[1] = p[2] = static_cast<unsigned char>(level);
    p[3] = static_cast<unsigned char>(alpha);
}

int grey(const Image& image, int x, int y) {
    return image.at(x, y)[1];
}

TEST(KernelFilter, LeavesAnEvenColourAsItIsUnderEveryKernelAndRadius) {
    const Image large = filled(24, 16, 10, 200, 30, 255);
    for (std::size_t k = 0; k < RESOLVE_KERNEL_COUNT; ++k) {
        for (double radius : {0.5, 1.25, 2.0}) {
            const Image small = kernelFilter(large, 8, k, radius);
            EXPECT_EQ(small.rgba, filled(3, 2, 10, 200, 30, 255).rgba)
                << RESOLVE_KERNELS[k].name << " " << radius;
        }
    }
}

TEST(KernelFilter, ABoxOfHalfAPixelTakesTheDiscInsideItsOwnBlock) {
    // Two 8 x 8 blocks, black and white, but the white block's corners black: a radius of half a
    // pixel (4 large pixels) reaches no corner (4.95 away) and nothing of the other block (4.5).
    Image large = filled(16, 8, 255, 255, 255, 255);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            setGrey(large, x, y, 0);
        }
    }
    for (int corner : {0, 7}) {
        setGrey(large, 8, corner, 0);
        setGrey(large, 15, corner, 0);
    }
    const Image small = kernelFilter(large, 8, kernelNamed("box"), 0.5);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_EQ(grey(small, 0, 0), 0);
    EXPECT_EQ(grey(small, 1, 0), 255);
    // A square box would have counted the four corners: 255 * 60 / 64 = 239.
}

TEST(KernelFilter, ATentWeighsTheNeighboursByTheirDistance) {
    // Scale 1: a white pixel amid black, tent of radius 1.5. Weights 1 at the centre, 1/3 at the
    // sides and 1 - sqrt 2 / 1.5 = 0.0572 at the corners, 2.5621 in all (past the border the
    // border's pixels again, black).
    Image large = filled(3, 3, 0, 0, 0, 255);
    setGrey(large, 1, 1, 255);
    const Image small = kernelFilter(large, 1, kernelNamed("tent"), 1.5);
    const double corner = 1.0 - std::sqrt(2.0) / 1.5;
    const double all = 1.0 + 4.0 / 3.0 + 4.0 * corner;
    EXPECT_EQ(grey(small, 1, 1), std::lround(255.0 / all));           // 100
    EXPECT_EQ(grey(small, 1, 0), std::lround(255.0 / 3.0 / all));     // 33
    EXPECT_EQ(grey(small, 0, 0), std::lround(255.0 * corner / all));  // 6
    EXPECT_EQ(grey(small, 1, 1), 100);
    EXPECT_EQ(grey(small, 1, 0), 33);
    EXPECT_EQ(grey(small, 0, 0), 6);
    EXPECT_EQ(small.at(0, 0)[3], 255);
}

TEST(KernelFilter, MitchellsLobesAreClampedEachSideOfAnEdge) {
    // Black columns 0 to 2, white 3 to 5, scale 1, radius 2 (the cubic's own support). Beside
    // the edge the diagonal neighbours across it (1.41 away) weigh -0.036 each and the one
    // straight across (1 away) 1/18: the sum lies past white on the white side and below black
    // on the black side, and comes out as 255 and 0. A tent of the same radius stays inside.
    Image large = filled(6, 6, 255, 255, 255, 255);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 3; ++x) {
            setGrey(large, x, y, 0);
        }
    }
    const Image mitchell = kernelFilter(large, 1, kernelNamed("Mitchell-Netravali"), 2.0);
    const Image tent = kernelFilter(large, 1, kernelNamed("tent"), 2.0);
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(grey(mitchell, 3, y), 255) << y;
        EXPECT_EQ(grey(mitchell, 2, y), 0) << y;
        EXPECT_LT(grey(tent, 3, y), 250) << y;
        EXPECT_GT(grey(tent, 2, y), 5) << y;
    }
}

TEST(KernelFilter, IsEmptyForWhatItCannotFilter) {
    const Image large = filled(16, 16, 1, 2, 3, 255);
    EXPECT_EQ(kernelFilter(large, 3, 0, 1.0).width, 0);
    EXPECT_EQ(kernelFilter(large, 0, 0, 1.0).width, 0);
    EXPECT_EQ(kernelFilter(large, 8, RESOLVE_KERNEL_COUNT, 1.0).width, 0);
    EXPECT_EQ(kernelFilter(large, 8, 0, 0.0).width, 0);
    EXPECT_EQ(kernelFilter(Image{}, 8, 0, 1.0).width, 0);
}

TEST(RingMask, IsTheFullyCoveredPixelsWithinTwoOfAPartlyCoveredOne) {
    // 10 x 3: columns 0 to 5 covered, 6 in part, 7 to 9 not; and at the top left a partly
    // covered pixel of its own.
    Image reference = filled(10, 3, 255, 255, 255, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            setGrey(reference, x, y, 80, 255);
        }
        setGrey(reference, 6, y, 160, 100);
    }
    setGrey(reference, 0, 0, 160, 254);
    const Mask expected = {0, 1, 1, 0, 1, 1, 0, 0, 0, 0,  //
                           1, 1, 1, 0, 1, 1, 0, 0, 0, 0,  //
                           1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(ringMask(reference), expected);
    EXPECT_TRUE(ringMask(Image{}).empty());
    // Nothing in part: no ring.
    EXPECT_EQ(ringMask(filled(4, 4, 0, 0, 0, 255)), Mask(16, 0));
}

TEST(RingError, CountsTheRingsPixelsAlone) {
    Image reference = filled(10, 3, 255, 255, 255, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 6; ++x) {
            setGrey(reference, x, y, 80, 255);
        }
        setGrey(reference, 6, y, 160, 100);
    }
    Image image = reference;
    image.at(5, 2)[0] += 3;   // in the ring
    image.at(0, 0)[1] += 50;  // covered, 5 away from the edge: not in it
    image.at(6, 1)[2] += 20;  // the edge itself: not in it
    const ErrorSum ring = ringError(image, reference);
    EXPECT_EQ(ring.pixels, 6);
    EXPECT_EQ(ring.levels, 3);
    EXPECT_EQ(ring.off, 0);
}

Image rows(const std::vector<std::vector<int>>& levels) {
    Image image =
        filled(static_cast<int>(levels[0].size()), static_cast<int>(levels.size()), 0, 0, 0, 255);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            setGrey(image, x, y, levels[y][x]);
        }
    }
    return image;
}

TEST(EdgeWidth, IsTheDistanceFromTenToNinetyPercentBetweenPixelCentres) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> levels;
        double width;
    };
    const Case cases[] = {
        // From pixel 2's 0 to pixel 3's 1: 2.1 to 2.9.
        {"step", {{0, 0, 0, 255, 255, 255}}, 0.8},
        // Shares 0, 0, 1/4, 1/2, 3/4, 1, 1: 1.4 to 4.6.
        {"ramp", {{0, 0, 50, 100, 150, 200, 200}}, 3.2},
        {"falling ramp", {{200, 200, 150, 100, 50, 0, 0}}, 3.2},
        // Half-way in pixel 2: 1.2 to 2.8.
        {"grey pixel", {{0, 0, 128, 255, 255}}, 1.6},
        // Rows averaged; a row without an edge left out.
        {"rows",
         {{0, 0, 0, 255, 255, 255, 255},
          {0, 0, 50, 100, 150, 200, 200},
          {90, 90, 90, 90, 100, 110, 120}},
         2.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(edgeWidth(rows(c.levels)), c.width, 0.01) << c.name;
    }
}

TEST(EdgeWidth, IsMinusOneWithoutAnEdge) {
    EXPECT_EQ(edgeWidth(filled(8, 4, 30, 30, 30)), -1.0);
    EXPECT_EQ(edgeWidth(Image{}), -1.0);
    EXPECT_EQ(edgeWidth(filled(1, 4, 0, 0, 0)), -1.0);
}

}  // namespace
