#include "app/frame.h"

#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "support/cout_recorder.h"
#include "support/entry_points.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace ext;

namespace {

TEST(SpinAngles, TenDegreesASecondRepeatingEverySixMinutes) {
    const struct {
        double seconds;
        float x, y, z;
    } cases[] = {
        {0.0, 0, 0, 0},        {1.0, 5, 10, 7},
        {36.0, 180, 360, 252}, {359.5, 1797.5f, 3595, 2516.5f},
        {360.0, 0, 0, 0},      {360.5, 2.5f, 5, 3.5f},
    };
    for (const auto& c : cases) {
        const SpinAngles a = spinAngles(c.seconds);
        EXPECT_NEAR(a.aboutX, c.x, 1e-3) << c.seconds;
        EXPECT_NEAR(a.aboutY, c.y, 1e-3) << c.seconds;
        EXPECT_NEAR(a.aboutZ, c.z, 1e-3) << c.seconds;
    }
    // After a day and more the frame-to-frame step is still there, and the picture is the one of
    // the same moment in the first six minutes.
    const double aDay = 360.0 * 240;
    const SpinAngles later = spinAngles(aDay + 100.0 + 1.0 / 60);
    const SpinAngles now = spinAngles(aDay + 100.0);
    EXPECT_NEAR(later.aboutY - now.aboutY, 10.0f / 60, 1e-3);
    EXPECT_NEAR(now.aboutY, spinAngles(100.0).aboutY, 1e-3);
}

// The program's own start-up, up to the event loop; optionally as on a driver without
// multisample textures.
void startUp(bool multisampleTextures = true) {
    // The light is placed under the model-view matrix of the moment, at start-up the identity.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    resetState();
    setupGlState();
    createRenderTexture();
    loadDriverEntryPoints();
    hasMultisampleTextures = hasMultisampleTextures && multisampleTextures;
    CoutRecorder quiet;
    createRenderTargets();
}

std::vector<unsigned char> renderTextureImage() {
    std::vector<unsigned char> image(RENDER_TARGET_WIDTH * RENDER_TARGET_HEIGHT * 4);
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

// Pixels that mix the model with the white background around it: next to the outer background
// (white and connected to the image's border), brighter in blue than any lit model colour at a
// silhouette (blue reflectance 0.18, no highlight at grazing angles) and darker than white.
int mixedEdgePixels(const std::vector<unsigned char>& image) {
    const int w = RENDER_TARGET_WIDTH;
    const int h = RENDER_TARGET_HEIGHT;
    auto white = [&image](int p) {
        return image[4 * p] == 255 && image[4 * p + 1] == 255 && image[4 * p + 2] == 255;
    };
    std::vector<bool> outside(static_cast<size_t>(w) * h, false);
    std::vector<int> pending;
    for (int x = 0; x < w; ++x) {
        pending.push_back(x);
        pending.push_back((h - 1) * w + x);
    }
    for (int y = 0; y < h; ++y) {
        pending.push_back(y * w);
        pending.push_back(y * w + w - 1);
    }
    while (!pending.empty()) {
        const int p = pending.back();
        pending.pop_back();
        if (outside[p] || !white(p)) {
            continue;
        }
        outside[p] = true;
        const int x = p % w;
        const int y = p / w;
        if (x > 0)
            pending.push_back(p - 1);
        if (x + 1 < w)
            pending.push_back(p + 1);
        if (y > 0)
            pending.push_back(p - w);
        if (y + 1 < h)
            pending.push_back(p + w);
    }
    int mixed = 0;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const int p = y * w + x;
            const bool besideBackground =
                outside[p - 1] || outside[p + 1] || outside[p - w] || outside[p + w];
            const int blue = image[4 * p + 2];
            mixed += !outside[p] && besideBackground && blue > 90 && blue < 230 ? 1 : 0;
        }
    }
    return mixed;
}

// The same frame drawn single-sampled at 4 x 4 the size and averaged down: what a perfect
// anti-aliasing would give.
std::vector<unsigned char> supersampledReference(const SpinAngles& angles) {
    const int scale = 4;
    OffscreenTarget big(RENDER_TARGET_WIDTH * scale, RENDER_TARGET_HEIGHT * scale);
    useOffscreenCamera();
    big.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSpinningModel(angles);
    const std::vector<unsigned char> large = big.pixels();
    std::vector<unsigned char> small(RENDER_TARGET_WIDTH * RENDER_TARGET_HEIGHT * 4);
    for (int y = 0; y < RENDER_TARGET_HEIGHT; ++y) {
        for (int x = 0; x < RENDER_TARGET_WIDTH; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        sum += large[4 * ((y * scale + dy) * big.width() + x * scale + dx) + c];
                    }
                }
                small[4 * (y * RENDER_TARGET_WIDTH + x) + c] =
                    static_cast<unsigned char>((sum + scale * scale / 2) / (scale * scale));
            }
        }
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return small;
}

double meanError(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / static_cast<double>(a.size());
}

class OffscreenPass : public ::testing::TestWithParam<bool> {};

TEST_P(OffscreenPass, MsaaBlendsTheSilhouetteAndComesCloserToTheSupersampledImage) {
    startUp(GetParam());
    ASSERT_EQ(msaaColorTexture != 0, GetParam());
    // An angle at which no thin, highlighted part (spout tip, handle) lies on the silhouette, where
    // a lit fragment could pass for a blend with the background.
    const SpinAngles angles = spinAngles(20.0);

    msaaOn = true;
    renderOffscreenPass(angles);
    const std::vector<unsigned char> multisampled = renderTextureImage();
    msaaOn = false;
    renderOffscreenPass(angles);
    const std::vector<unsigned char> aliased = renderTextureImage();

    const int mixedOn = mixedEdgePixels(multisampled);
    const int mixedOff = mixedEdgePixels(aliased);
    EXPECT_GT(mixedOn, 200);
    EXPECT_EQ(mixedOff, 0);

    const std::vector<unsigned char> reference = supersampledReference(angles);
    const double errorOn = meanError(multisampled, reference);
    const double errorOff = meanError(aliased, reference);
    std::printf(
        "mixed edge pixels: MSAA %d, single-sample %d; mean error against 16x "
        "supersampling: MSAA %.4f, single-sample %.4f\n",
        mixedOn, mixedOff, errorOn, errorOff);
    EXPECT_LT(errorOn, errorOff * 0.75);

    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
}

INSTANTIATE_TEST_SUITE_P(MultisampleTexturesAndRenderbuffers, OffscreenPass,
                         ::testing::Values(true, false));

TEST(OffscreenPass, RebuildsTheMipmapsFromTheNewImage) {
    startUp();
    msaaOn = false;
    renderOffscreenPass(spinAngles(0.0));
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    GLint smallest = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &smallest);
    EXPECT_EQ(smallest, 1);
    unsigned char texel[4] = {0, 0, 0, 0};
    glGetTexImage(GL_TEXTURE_2D, 8, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The whole image averaged: mostly white, tinted by the gold model.
    EXPECT_GT(texel[0], 150);
    EXPECT_LT(texel[2], texel[0]);
}

TEST(OnDisplay, DrawsTheCubeOverBlackAndLeavesTheWindowBound) {
    startUp();
    onReshape(320, 240);
    onDisplay();
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_GE(renderToTextureMs, 0.0f);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, 320, 240}));
}

TEST(OnDisplay, WithoutFramebufferObjectsDrawsTheWindowPassAlone) {
    resetState();
    setupGlState();
    createRenderTexture();
    // As on a driver without framebuffer objects: a frame that called one would crash here.
    hasFramebufferObjects = false;
    ext::glBindFramebuffer = nullptr;
    ext::glBlitFramebuffer = nullptr;
    ext::glGenerateMipmap = nullptr;
    onReshape(320, 240);
    onDisplay();
    onDisplay();
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
}

}  // namespace
