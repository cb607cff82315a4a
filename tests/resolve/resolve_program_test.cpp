// The shader resolve on a real GL: against the blit on the bench's poses, and against the test's
// own weighted sums of the samples of a half-plane whose every sample is known.
#include "app/frame.h"
#include "bench_quality.h"
#include "gl_image.h"
#include "gl_startup.h"
#include "resolve/resolve_control.h"
#include "resolve/resolve_kernels.h"
#include "resolve/resolve_program.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/half_plane.h"
#include "support/sample_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace ext;

namespace {

// The largest difference of any channel of any pixel, alpha left out.
int largestDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return 256;
    }
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 != 3) {
            largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
        }
    }
    return largest;
}

int nonWhitePixels(const Image& image) {
    int count = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        count += image.rgba[i] != 255 || image.rgba[i + 1] != 255 || image.rgba[i + 2] != 255;
    }
    return count;
}

// Starts up with multisample textures and chooses kernel `kernel` by the resolve key, as the
// program does.
void startUpAndChoose(int kernel) {
    startUpInCurrentContext();
    ASSERT_TRUE(msaaTargetUsesTextures);
    for (int i = 0; i <= kernel; ++i) {
        pressResolveKey();
    }
    ASSERT_NE(resolveProgram, 0u);
    ASSERT_EQ(resolveKernel, kernel);
}

TEST(ShaderResolve, TheBoxGivesTheBlitsImageOnTheBenchsPoses) {
    startUpAndChoose(0);
    ASSERT_STREQ(RESOLVE_KERNELS[0].name, "box");
    int largest = 0;
    for (int pose = 0; pose < QUALITY_POSES; ++pose) {
        resolveKernel = -1;
        renderOffscreenPass(qualityPose(pose));
        const Image blit = offscreenImage();
        resolveKernel = 0;
        renderOffscreenPass(qualityPose(pose));
        const Image box = offscreenImage();
        ASSERT_GT(nonWhitePixels(blit), 5000) << pose;
        const int difference = largestDifference(blit, box);
        EXPECT_LE(difference, 1) << "pose " << pose;
        largest = std::max(largest, difference);
    }
    RecordProperty("LargestDifference", largest);
    // The pass leaves the window's framebuffer and program 0 bound either way.
    GLint framebuffer = -1;
    GLint program = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ShaderResolve, OtherKernelsChangeTheImage) {
    startUpAndChoose(2);
    resolveKernel = -1;
    renderOffscreenPass(qualityPose(1));
    const Image blit = offscreenImage();
    resolveKernel = 2;
    renderOffscreenPass(qualityPose(1));
    EXPECT_GT(largestDifference(blit, offscreenImage()), 8);
}

// Texel (x, y), rows from the bottom, of the half-plane resolved by `kernel` at `radius`: each
// sample within the radius of the texel's centre (a neighbour past the edge read at the edge)
// weighted by the kernel at its distance, over the sum of the weights, then clamped. Sets
// `outside` when the sum before clamping lay outside 0 to 255.
double expectedLevel(const std::vector<SamplePosition>& positions, std::size_t kernel,
                     double radius, int x, int y, bool& outside) {
    double sum = 0.0;
    double weights = 0.0;
    for (int ny = y - 3; ny <= y + 3; ++ny) {
        for (int nx = x - 3; nx <= x + 3; ++nx) {
            for (const auto& p : positions) {
                const double sx = nx + p.x;
                const double sy = ny + p.y;
                const double weight =
                    kernelWeight(kernel, std::hypot(sx - (x + 0.5), sy - (y + 0.5)), radius);
                const int cx = std::clamp(nx, 0, RENDER_TARGET_WIDTH - 1);
                const int cy = std::clamp(ny, 0, RENDER_TARGET_HEIGHT - 1);
                const bool black = halfPlaneBlackAt(cx + p.x, cy + p.y);
                sum += weight * (black ? 0.0 : 255.0);
                weights += weight;
            }
        }
    }
    const double level = sum / weights;
    outside = outside || level < -0.5 || level > 255.5;
    return std::clamp(level, 0.0, 255.0);
}

TEST(ShaderResolve, EachTexelOfAHalfPlaneIsTheWeightedSumOfItsSamples) {
    startUpAndChoose(0);
    const auto positions = reportedSamplePositions();
    ASSERT_GE(positions.size(), 2u);
    struct Case {
        std::size_t kernel;
        double radius;
    };
    std::vector<Case> cases;
    for (std::size_t k = 0; k < RESOLVE_KERNEL_COUNT; ++k) {
        cases.push_back({k, RESOLVE_KERNELS[k].defaultRadius});
    }
    cases.push_back({1, 1.75});
    cases.push_back({4, 1.25});
    cases.push_back({3, 0.75});
    for (const Case& c : cases) {
        resolveKernel = static_cast<int>(c.kernel);
        resolveRadius = c.radius;
        drawBlackHalfPlane();
        ASSERT_TRUE(resolveByChosenKernel());
        const Image image = textureImage(renderTexture, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
        bool outside = false;
        int wrong = 0;
        int grey = 0;
        for (int y = 0; y < RENDER_TARGET_HEIGHT; ++y) {
            for (int x = 0; x < RENDER_TARGET_WIDTH; ++x) {
                const double expected = expectedLevel(positions, c.kernel, c.radius, x, y, outside);
                const unsigned char* texel = image.at(x, RENDER_TARGET_HEIGHT - 1 - y);
                grey += expected > 0.5 && expected < 254.5;
                for (int channel = 0; channel < 3; ++channel) {
                    if (std::abs(texel[channel] - expected) > 1.0) {
                        if (++wrong < 5) {
                            ADD_FAILURE() << RESOLVE_KERNELS[c.kernel].name << " radius "
                                          << c.radius << " texel " << x << ", " << y << ": "
                                          << int(texel[channel]) << " for " << expected;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << RESOLVE_KERNELS[c.kernel].name << " radius " << c.radius;
        // The edge runs the height of the target: most rows have a texel it splits.
        EXPECT_GE(grey, RENDER_TARGET_HEIGHT / 2) << RESOLVE_KERNELS[c.kernel].name;
        // Mitchell's lobes take sums beside the edge out of range; they come out clamped.
        if (c.kernel == 4) {
            EXPECT_TRUE(outside) << c.radius;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
