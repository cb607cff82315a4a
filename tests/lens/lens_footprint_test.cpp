// The picked texel's footprint under the shader resolve on a real GL: a half-plane whose every
// sample is known, each kernel chosen in turn, and the taps, the weights, the readout's line and
// the panel's rings against this test's own working from the positions GL reports.
#include "app/frame.h"
#include "gl_startup.h"
#include "lens/lens.h"
#include "resolve/resolve_control.h"
#include "resolve/resolve_kernels.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/half_plane.h"
#include "support/offscreen_target.h"
#include "support/sample_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace ext;

namespace {

constexpr int SIDE = 800;
// Five texels across, 64 pixels each, 8 pixels from the window's right and bottom edges; the
// picked texel in the middle.
constexpr int CELL = 64;
constexpr int PICKED_LEFT = SIDE - 8 - 5 * CELL + 2 * CELL;
constexpr int PICKED_BOTTOM = 8 + 2 * CELL;

// The half-plane (support/half_plane.h) crosses texel 120 at the middle of row 127.
constexpr int PICKED_X = 120;
constexpr int PICKED_Y = 127;

// One sample feeding the picked texel: the neighbour's offset, the sample, its weight.
using Tap = std::tuple<int, int, int, double>;

// Every sample of the picked texel and of its neighbours three texels each way whose kernel
// weight at its distance from the texel's centre is not zero, over the sum of the weights.
std::vector<Tap> expectedTaps(const std::vector<SamplePosition>& positions, std::size_t kernel,
                              double radius) {
    std::vector<Tap> taps;
    double sum = 0.0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            for (std::size_t s = 0; s < positions.size(); ++s) {
                const double distance =
                    std::hypot(dx + positions[s].x - 0.5, dy + positions[s].y - 0.5);
                const double weight = kernelWeight(kernel, distance, radius);
                if (weight != 0.0) {
                    taps.emplace_back(dx, dy, static_cast<int>(s), weight);
                    sum += weight;
                }
            }
        }
    }
    for (Tap& tap : taps) {
        std::get<3>(tap) /= sum;
    }
    std::sort(taps.begin(), taps.end());
    return taps;
}

// The picked texel's level under `taps`, clamped as the resolve clamps it.
double filteredLevel(const std::vector<SamplePosition>& positions, const std::vector<Tap>& taps) {
    double level = 0.0;
    for (const auto& [dx, dy, s, weight] : taps) {
        const std::size_t i = static_cast<std::size_t>(s);
        const bool black =
            halfPlaneBlackAt(PICKED_X + dx + positions[i].x, PICKED_Y + dy + positions[i].y);
        level += weight * (black ? 0.0 : 255.0);
    }
    return std::clamp(level, 0.0, 255.0);
}

void pinTheLens() {
    windowWidth = SIDE;
    windowHeight = SIDE;
    lensPinned = true;
    lensPinnedTexelX = PICKED_X;
    lensPinnedTexelY = PICKED_Y;
}

std::vector<unsigned char> drawnPanel(const LensView& view) {
    OffscreenTarget window(SIDE, SIDE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    lensSpan = 5;
    drawLensPanel(view);
    lensSpan = 11;
    std::vector<unsigned char> pixels = window.pixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

std::string bytes(const std::array<int, 4>& rgba) {
    return std::to_string(rgba[0]) + " " + std::to_string(rgba[1]) + " " + std::to_string(rgba[2]) +
           " " + std::to_string(rgba[3]);
}

TEST(LensFootprint, ShowsTheSamplesEachKernelWeighsIntoThePickedTexel) {
    startUpInCurrentContext();
    ASSERT_TRUE(msaaTargetUsesTextures);
    pinTheLens();
    const std::vector<SamplePosition> positions = reportedSamplePositions();
    ASSERT_GE(positions.size(), 2u);
    // The nearest distance between two samples, across texel borders too.
    double nearest = 1.0;
    for (const SamplePosition& a : positions) {
        for (const SamplePosition& b : positions) {
            for (int oy = -1; oy <= 1; ++oy) {
                for (int ox = -1; ox <= 1; ++ox) {
                    const double d = std::hypot(a.x - b.x - ox, a.y - b.y - oy);
                    nearest = d > 1e-9 ? std::min(nearest, d) : nearest;
                }
            }
        }
    }
    struct Case {
        const char* name;
        double radius;
        const char* radiusText;
    };
    // Each kernel at its default radius as r reaches it, then two radii by [ and ].
    const Case cases[] = {
        {"box", 0.5, "0.50"},
        {"tent", 1.0, "1.00"},
        {"Gaussian", 1.0, "1.00"},
        {"Blackman-Harris", 1.5, "1.50"},
        {"Mitchell-Netravali", 2.0, "2.00"},
        {"Mitchell-Netravali", 1.25, "1.25"},
        {"tent", 1.75, "1.75"},
    };
    bool negativeSeen = false;
    for (const Case& c : cases) {
        while (resolveKernel < 0 || std::string(RESOLVE_KERNELS[resolveKernel].name) != c.name) {
            pressResolveKey();
            ASSERT_NE(resolveProgram, 0u);
        }
        while (resolveRadius < c.radius - 1e-9) {
            pressRadiusKey(true);
        }
        while (resolveRadius > c.radius + 1e-9) {
            pressRadiusKey(false);
        }
        const std::string label = std::string(c.name) + " " + c.radiusText;
        drawBlackHalfPlane();
        ASSERT_TRUE(resolveByChosenKernel()) << label;
        const LensView view = lookThroughLens();

        const std::vector<Tap> expected =
            expectedTaps(positions, static_cast<std::size_t>(resolveKernel), c.radius);
        std::vector<Tap> shown;
        for (const ResolveTap& tap : view.footprint.taps) {
            shown.emplace_back(tap.dx, tap.dy, tap.sample, tap.weight);
        }
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown.size(), expected.size()) << label;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(std::get<0>(shown[i]), std::get<0>(expected[i])) << label << " tap " << i;
            EXPECT_EQ(std::get<1>(shown[i]), std::get<1>(expected[i])) << label << " tap " << i;
            EXPECT_EQ(std::get<2>(shown[i]), std::get<2>(expected[i])) << label << " tap " << i;
            EXPECT_NEAR(std::get<3>(shown[i]), std::get<3>(expected[i]), 1e-9)
                << label << " tap " << i;
        }

        // The readout's value is the filter's: the test's own weighted sum, within rounding, and
        // the texel renderTexture holds.
        const double level = filteredLevel(positions, expected);
        EXPECT_GT(level, 0.5) << label << ": the edge crosses the texel";
        EXPECT_LT(level, 254.5) << label;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(view.resolved[channel], level, 1.0) << label << " channel " << channel;
        }
        EXPECT_EQ(view.resolved[3], 255) << label;
        const std::vector<LensText> lines = lensReadout(view);
        ASSERT_EQ(lines.size(), positions.size() + 1) << label;
        EXPECT_EQ(lines[0].full, std::string("Resolved by ") + c.name + ", radius " + c.radiusText +
                                     " px, from " + std::to_string(expected.size()) +
                                     " samples: " + bytes(view.resolved));
        EXPECT_EQ(lines[0].brief, std::string(c.name) + "/" + std::to_string(expected.size()) +
                                      ": " + bytes(view.resolved));

        // A ring round every mark the kernel weighs, cyan for a positive weight and orange for a
        // negative one, none round the others: looked at between each mark's rim and the ring's
        // outer edge, on the side of the cell's centre, over the grey of a texel the edge splits.
        const std::vector<unsigned char> panel = drawnPanel(view);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                for (std::size_t s = 0; s < positions.size(); ++s) {
                    double weight = 0.0;
                    for (const auto& [tx, ty, ts, w] : expected) {
                        weight = tx == dx && ty == dy && ts == static_cast<int>(s) ? w : weight;
                    }
                    const double towardX = 0.5 - positions[s].x;
                    const double towardY = 0.5 - positions[s].y;
                    const double toward = std::hypot(towardX, towardY);
                    const double reach = 0.39 * nearest / toward;
                    const int x = static_cast<int>(
                        std::floor(PICKED_LEFT + (dx + positions[s].x + reach * towardX) * CELL));
                    const int y = static_cast<int>(
                        std::floor(PICKED_BOTTOM + (dy + positions[s].y + reach * towardY) * CELL));
                    const unsigned char* p = &panel[4 * (static_cast<std::size_t>(y) * SIDE + x)];
                    const int blueOverRed = p[2] - p[0];
                    const std::string where = label + " texel " + std::to_string(dx) + ", " +
                                              std::to_string(dy) + " sample " + std::to_string(s) +
                                              " shows " + std::to_string(p[0]) + " " +
                                              std::to_string(p[1]) + " " + std::to_string(p[2]);
                    if (weight > 0.0) {
                        EXPECT_GT(blueOverRed, 40) << where;
                    } else if (weight < 0.0) {
                        negativeSeen = true;
                        EXPECT_LT(blueOverRed, -40) << where;
                    } else {
                        EXPECT_LE(std::abs(blueOverRed), 3) << where;
                    }
                }
            }
        }
    }
    // Mitchell-Netravali's lobe beyond half its radius.
    EXPECT_TRUE(negativeSeen);

    // Back to the blit: the readout and the panel as they always were.
    while (resolveKernel >= 0) {
        pressResolveKey();
    }
    drawBlackHalfPlane();
    resolveMultisampleImage();
    const LensView view = lookThroughLens();
    EXPECT_TRUE(view.footprint.taps.empty());
    const std::vector<LensText> lines = lensReadout(view);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].full, "Resolved: " + bytes(view.resolved));
    EXPECT_EQ(lines[0].brief, bytes(view.resolved));
    lensPinned = false;
}

}  // namespace
