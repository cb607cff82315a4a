// The resolve's kernels and the taps they give, against weights worked out by hand.
#include "resolve/resolve_kernels.h"
#include "resolve/resolve_taps.h"
#include "shared/controls.h"
#include "support/kernel_named.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(ResolveKernels, TheTableNamesEachKernelWithItsDefaultRadiusInKeyOrder) {
    struct Entry {
        const char* name;
        double radius;
    };
    const Entry expected[] = {{"box", 0.5},
                              {"tent", 1.0},
                              {"Gaussian", 1.0},
                              {"Blackman-Harris", 1.5},
                              {"Mitchell-Netravali", 2.0}};
    ASSERT_EQ(RESOLVE_KERNEL_COUNT, std::size(expected));
    for (std::size_t i = 0; i < RESOLVE_KERNEL_COUNT; ++i) {
        EXPECT_STREQ(RESOLVE_KERNELS[i].name, expected[i].name);
        EXPECT_EQ(RESOLVE_KERNELS[i].defaultRadius, expected[i].radius);
    }
}

TEST(ResolveKernels, WeighAsWorkedOutAndNothingAtOrBeyondTheRadius) {
    struct Case {
        const char* kernel;
        double radius;
        double distance;
        double weight;
    };
    const double e = std::exp(1.0);
    const Case cases[] = {
        {"box", 0.5, 0.0, 1.0},
        {"box", 0.5, 0.49, 1.0},
        {"box", 0.5, 0.5, 0.0},
        {"box", 0.5, 0.6, 0.0},
        {"box", 1.25, 1.2, 1.0},
        {"tent", 1.0, 0.25, 0.75},
        {"tent", 1.0, -0.25, 0.75},
        {"tent", 1.0, 0.5, 0.5},
        {"tent", 1.0, 1.0, 0.0},
        {"tent", 2.0, 0.5, 0.75},
        {"tent", 2.0, 2.5, 0.0},
        // Sigma is a third of the radius: e^(-d^2 / 2 sigma^2).
        {"Gaussian", 1.0, 0.0, 1.0},
        {"Gaussian", 1.0, 1.0 / 3.0, 1.0 / std::sqrt(e)},
        {"Gaussian", 1.0, 2.0 / 3.0, 1.0 / (e * e)},
        {"Gaussian", 1.5, 0.5, 1.0 / std::sqrt(e)},
        {"Gaussian", 1.0, 1.0, 0.0},
        // The four coefficients add up to 1 at the centre; half-way out the odd terms vanish.
        {"Blackman-Harris", 1.5, 0.0, 1.0},
        {"Blackman-Harris", 1.5, 0.75, 0.35875 - 0.14128},
        {"Blackman-Harris", 1.0, 0.5, 0.35875 - 0.14128},
        {"Blackman-Harris", 1.5, 1.5, 0.0},
        // B = C = 1/3 over its own support of 2, which radius 2 keeps: 16/18 at the centre,
        // 1/18 at 1, -5/144 at 1.5 (the negative lobe), 0 from 2.
        {"Mitchell-Netravali", 2.0, 0.0, 16.0 / 18.0},
        {"Mitchell-Netravali", 2.0, 1.0, 1.0 / 18.0},
        {"Mitchell-Netravali", 2.0, 1.5, -5.0 / 144.0},
        {"Mitchell-Netravali", 1.0, 0.75, -5.0 / 144.0},
        {"Mitchell-Netravali", 2.0, 2.0, 0.0},
        {"Mitchell-Netravali", 2.0, 3.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(kernelWeight(kernelNamed(c.kernel), c.distance, c.radius), c.weight, 1e-9)
            << c.kernel << " radius " << c.radius << " at " << c.distance;
    }
}

TEST(ResolveKernels, AKernelOutsideTheTableOrNoRadiusWeighsNothing) {
    EXPECT_EQ(kernelWeight(RESOLVE_KERNEL_COUNT, 0.0, 1.0), 0.0);
    EXPECT_EQ(kernelWeight(0, 0.0, 0.0), 0.0);
    EXPECT_EQ(kernelWeight(0, 0.0, -1.0), 0.0);
}

TEST(ResolveKernels, NormalisedWeightsAddUpToOneUnlessTheyCancel) {
    std::vector<double> plain = {1.0, 1.0, 2.0};
    EXPECT_TRUE(normaliseWeights(plain.data(), plain.size()));
    EXPECT_EQ(plain, (std::vector<double>{0.25, 0.25, 0.5}));

    // Mitchell's centre and one lobe sample: 128/144 and -5/144 over their sum of 123/144.
    std::vector<double> lobed = {16.0 / 18.0, -5.0 / 144.0};
    EXPECT_TRUE(normaliseWeights(lobed.data(), lobed.size()));
    EXPECT_NEAR(lobed[0], 128.0 / 123.0, 1e-12);
    EXPECT_NEAR(lobed[1], -5.0 / 123.0, 1e-12);
    EXPECT_NEAR(lobed[0] + lobed[1], 1.0, 1e-12);

    std::vector<double> cancelling = {1.0, -1.0};
    EXPECT_FALSE(normaliseWeights(cancelling.data(), cancelling.size()));
    EXPECT_EQ(cancelling, (std::vector<double>{0.0, 0.0}));
    EXPECT_FALSE(normaliseWeights(nullptr, 0));
}

TEST(ResolveKernels, ALobeTakesASumOutOfRangeAndTheLevelIsClamped) {
    // White under the centre weight and black under the lobe: 255 * 128/123 is above white.
    const double sum = 255.0 * 128.0 / 123.0 + 0.0 * (-5.0 / 123.0);
    EXPECT_GT(sum, 255.0);
    EXPECT_EQ(clampedLevel(sum), 255);
    // Black under the centre and white under the lobe: below black.
    EXPECT_EQ(clampedLevel(255.0 * -5.0 / 123.0), 0);
    EXPECT_EQ(clampedLevel(127.5), 128);
    EXPECT_EQ(clampedLevel(127.4), 127);
    EXPECT_EQ(clampedLevel(0.0), 0);
    EXPECT_EQ(clampedLevel(255.0), 255);
    EXPECT_EQ(clampedLevel(std::nan("")), 0);
}

// llvmpipe's four positions: each 0.395 pixels from the centre, and no neighbour's nearer than
// 0.637.
const std::vector<SamplePoint> FOUR = {
    {0.375, 0.125}, {0.875, 0.375}, {0.125, 0.625}, {0.625, 0.875}};

TEST(ResolveTaps, ABoxOfHalfAPixelTakesThePixelsOwnSamplesAlike) {
    const std::vector<ResolveTap> taps = resolveTaps(FOUR, kernelNamed("box"), 0.5);
    ASSERT_EQ(taps.size(), 4u);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(taps[s].dx, 0);
        EXPECT_EQ(taps[s].dy, 0);
        EXPECT_EQ(taps[s].sample, s);
        EXPECT_DOUBLE_EQ(taps[s].weight, 0.25);
    }
    // 0.65 reaches the four nearest samples of the neighbours too, one each side.
    EXPECT_EQ(resolveTaps(FOUR, kernelNamed("box"), 0.65).size(), 8u);
}

TEST(ResolveTaps, ATentOverACentredSampleWeighsTheNeighboursByDistance) {
    const std::vector<SamplePoint> centre = {{0.5, 0.5}};
    // Radius 1 reaches no neighbour: only the pixel itself, with all the weight.
    const std::vector<ResolveTap> own = resolveTaps(centre, kernelNamed("tent"), 1.0);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_DOUBLE_EQ(own[0].weight, 1.0);

    // Radius 1.5: the centre 1, the four sides 1/3, the four corners 1 - sqrt 2 / 1.5.
    const std::vector<ResolveTap> taps = resolveTaps(centre, kernelNamed("tent"), 1.5);
    ASSERT_EQ(taps.size(), 9u);
    const double corner = 1.0 - std::sqrt(2.0) / 1.5;
    const double sum = 1.0 + 4.0 / 3.0 + 4.0 * corner;
    double total = 0.0;
    for (const ResolveTap& tap : taps) {
        const int away = std::abs(tap.dx) + std::abs(tap.dy);
        const double expected = away == 0 ? 1.0 : away == 1 ? 1.0 / 3.0 : corner;
        EXPECT_NEAR(tap.weight, expected / sum, 1e-12) << tap.dx << ", " << tap.dy;
        total += tap.weight;
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    // Bottom row first, left to right.
    EXPECT_EQ(taps.front().dx, -1);
    EXPECT_EQ(taps.front().dy, -1);
}

TEST(ResolveTaps, MitchellsWideRadiusGivesNegativeWeightsThatStillAddUpToOne) {
    const std::vector<ResolveTap> taps = resolveTaps(FOUR, kernelNamed("Mitchell-Netravali"), 2.0);
    double total = 0.0;
    int negative = 0;
    for (const ResolveTap& tap : taps) {
        total += tap.weight;
        negative += tap.weight < 0.0;
        EXPECT_LE(std::abs(tap.dx), RESOLVE_REACH);
        EXPECT_LE(std::abs(tap.dy), RESOLVE_REACH);
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_GT(negative, 0);
    EXPECT_LE(taps.size(), static_cast<std::size_t>(maxResolveTaps(4)));
}

TEST(ResolveTaps, NoSamplesGiveNoTaps) {
    EXPECT_TRUE(resolveTaps({}, 0, 1.0).empty());
    EXPECT_TRUE(resolveTaps(FOUR, RESOLVE_KERNEL_COUNT, 1.0).empty());
}

// The controls table sits below the resolve and cannot read its table, so it names the kernels
// itself: it must name them all, in the order r steps through them.
TEST(ResolveKernels, TheResolveKeysRowNamesEveryKernelInOrder) {
    const Control* row = nullptr;
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
        if (std::strcmp(CONTROLS[i].term, "r or R") == 0) {
            row = &CONTROLS[i];
        }
    }
    ASSERT_NE(row, nullptr);
    const std::string meaning = row->meaning;
    std::size_t from = 0;
    for (std::size_t i = 0; i < RESOLVE_KERNEL_COUNT; ++i) {
        const std::size_t at = meaning.find(RESOLVE_KERNELS[i].name, from);
        ASSERT_NE(at, std::string::npos) << RESOLVE_KERNELS[i].name << " in \"" << meaning << "\"";
        from = at + std::strlen(RESOLVE_KERNELS[i].name);
    }
}

}  // namespace
