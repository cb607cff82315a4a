#include "app/frame.h"

#include "app/window.h"
#include "gl_startup.h"
#include "reference_image.h"
#include "scene/model.h"
#include "scene/model_mesh.h"
#include "shared/state.h"
#include "support/gl_test_util.h"
#include "support/matrix.h"
#include "support/offscreen_target.h"

#include <GL/glut.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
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

// Top row first.
std::vector<unsigned char> renderTextureImage() {
    return offscreenImage().rgba;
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

// The mean error of the pass's image against the supersampled reference, over the whole image.
double meanError(const std::vector<unsigned char>& image, const Reference& reference) {
    return meanLevels(
        imageError({RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT, image}, reference.image, {}).whole);
}

class OffscreenPass : public ::testing::TestWithParam<MultisampleTextures> {};

TEST_P(OffscreenPass, MsaaBlendsTheSilhouetteAndComesCloserToTheSupersampledImage) {
    startUpInCurrentContext(RenderTargets::Built, GetParam());
    ASSERT_EQ(msaaColorTexture != 0, GetParam() == MultisampleTextures::AsTheDriverHas);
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

    const int scale = referenceScale();
    ASSERT_GT(scale, 1);
    const Reference reference = renderReference(angles, scale);
    const double errorOn = meanError(multisampled, reference);
    const double errorOff = meanError(aliased, reference);
    std::printf(
        "mixed edge pixels: MSAA %d, single-sample %d; mean error against %dx "
        "supersampling: MSAA %.4f, single-sample %.4f\n",
        mixedOn, mixedOff, scale * scale, errorOn, errorOff);
    EXPECT_LT(errorOn, errorOff * 0.75);

    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
}

// Named by what the multisample colour is kept in.
INSTANTIATE_TEST_SUITE_P(MultisampleTexturesAndRenderbuffers, OffscreenPass,
                         ::testing::Values(MultisampleTextures::AsTheDriverHas,
                                           MultisampleTextures::Without),
                         [](const ::testing::TestParamInfo<MultisampleTextures>& info) {
                             return std::string(info.param == MultisampleTextures::AsTheDriverHas
                                                    ? "Textures"
                                                    : "Renderbuffers");
                         });

TEST(OffscreenPass, RebuildsTheMipmapsFromTheNewImage) {
    startUpInCurrentContext();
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
    startUpInCurrentContext();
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

// The frame's two seams, put back when the test ends.
class FrameSeams {
  public:
    FrameSeams() : model_(drawOffscreenModel), present_(presentFrame) {}
    ~FrameSeams() {
        drawOffscreenModel = model_;
        presentFrame = present_;
    }
    FrameSeams(const FrameSeams&) = delete;
    FrameSeams& operator=(const FrameSeams&) = delete;

  private:
    void (*model_)();
    void (*present_)();
};

// The window's picture as the frame finished it, read before the swap.
std::vector<unsigned char> finishedFrame;
void keepFinishedFrame() {
    glReadBuffer(GL_BACK);
    finishedFrame = readPixels(windowWidth, windowHeight);
}

// The program's start-up with a window pass over the whole of the suite's window.
void startUpInTheWindow() {
    startUpInCurrentContext();
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

// Makes animationClock read `seconds`: stopped, so that the frame reads exactly that.
void setAnimationTime(double seconds) {
    animationClock.startTicks = 0;
    animationClock.endTicks =
        static_cast<std::int64_t>(std::llround(seconds * animationClock.ticksPerSecond));
    animationClock.isStopped = 1;
}

struct Box {
    double left, right, bottom, top;
};

// The box around the centres of the pixels of the image (RGBA, bottom row first) for which
// covered(row, pixel) holds.
template <typename Covered>
Box coveredBox(const std::vector<unsigned char>& image, int width, int height, Covered covered) {
    Box box{1e9, -1e9, 1e9, -1e9};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (covered(y, &image[4 * (static_cast<size_t>(y) * width + x)])) {
                box = {std::min(box.left, x + 0.5), std::max(box.right, x + 0.5),
                       std::min(box.bottom, y + 0.5), std::max(box.top, y + 0.5)};
            }
        }
    }
    return box;
}

// Where the points land under `transform`, clipped to the view.
Box projectedBox(const Matrix& transform, const std::vector<Point>& points, int width, int height) {
    Box box{1e9, -1e9, 1e9, -1e9};
    for (const Point& p : points) {
        const std::array<double, 2> w = toWindow(transform, p, width, height);
        box = {std::min(box.left, w[0]), std::max(box.right, w[0]), std::min(box.bottom, w[1]),
               std::max(box.top, w[1])};
    }
    return {std::max(box.left, 0.0), std::min(box.right, static_cast<double>(width)),
            std::max(box.bottom, 0.0), std::min(box.top, static_cast<double>(height))};
}

// A silhouette's outermost pixel centres lie within a pixel and a half of its outermost points.
void expectSameBox(const Box& covered, const Box& projected, const std::string& what) {
    EXPECT_NEAR(covered.left, projected.left, 1.5) << what << " left";
    EXPECT_NEAR(covered.right, projected.right, 1.5) << what << " right";
    EXPECT_NEAR(covered.bottom, projected.bottom, 1.5) << what << " bottom";
    EXPECT_NEAR(covered.top, projected.top, 1.5) << what << " top";
}

void expectSameMatrix(const GLfloat* actual, const Matrix& expected, const std::string& what) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " element " << i;
    }
}

std::vector<Point> modelPositions() {
    std::vector<Point> points;
    for (int v = 0; v < MODEL_VERTEX_COUNT; ++v) {
        points.push_back(
            {modelVertices[3 * v], modelVertices[3 * v + 1], modelVertices[3 * v + 2]});
    }
    return points;
}

// The matrices in force when the frame draws the model.
GLfloat drawnProjection[16];
GLfloat drawnModelview[16];
void drawModelAndKeepMatrices() {
    glGetFloatv(GL_PROJECTION_MATRIX, drawnProjection);
    glGetFloatv(GL_MODELVIEW_MATRIX, drawnModelview);
    drawModel();
}

TEST(OnDisplay, DrawsTheModelWhereTheOffscreenCameraAndTheSpinPutIt) {
    startUpInTheWindow();
    FrameSeams seams;
    drawOffscreenModel = drawModelAndKeepMatrices;
    presentFrame = [] {};
    msaaOn = false;
    // 60 degrees, aspect 1, near 1, far 100; the camera 6 units back; ten degrees a second about
    // Y, half that about X and 0.7 of it about Z, in that order, about the model's mid-height.
    const Matrix projection = perspective(60, 1, 1, 100);
    const std::vector<Point> mesh = modelPositions();
    for (double seconds : {0.0, 1.5, 7.25, 20.0, 36.0, 123.4}) {
        setAnimationTime(seconds);
        onDisplay();
        const double a = 10 * seconds;
        const Matrix modelview = translation(0, 0, -6) * rotationX(a * 0.5) * rotationY(a) *
                                 rotationZ(a * 0.7) * translation(0, -1.575, 0);
        const std::string at = std::to_string(seconds) + " s";
        expectSameMatrix(drawnProjection, projection, at + " projection");
        expectSameMatrix(drawnModelview, modelview, at + " model-view");
        // The picture: the model's silhouette spans what the mesh's points span in the view. Its
        // rows turned bottom up, as window coordinates run.
        const Box drawn = coveredBox(
            upsideDown(offscreenImage()).rgba, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT,
            [](int, const unsigned char* p) { return p[0] != 255 || p[1] != 255 || p[2] != 255; });
        expectSameBox(
            drawn,
            projectedBox(projection * modelview, mesh, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT),
            at);
    }
}

TEST(OnDisplay, PutsTheCubeCornersWhereTheOrbitCameraPutsThem) {
    startUpInTheWindow();
    FrameSeams seams;
    presentFrame = keepFinishedFrame;
    const Matrix projection =
        perspective(60, static_cast<double>(windowWidth) / windowHeight, 1, 1000);
    std::vector<Point> corners;
    for (double x : {-1, 1}) {
        for (double y : {-1, 1}) {
            for (double z : {-1, 1}) {
                corners.push_back({x, y, z});
            }
        }
    }
    const struct {
        float aboutX, aboutY, distance;
    } cameras[] = {{45, 45, 6}, {30, -50, 6}, {-60, 20, 7}, {10, 200, 6.5f}};
    for (const auto& c : cameras) {
        orbitAngleX = c.aboutX;
        orbitAngleY = c.aboutY;
        orbitDistance = c.distance;
        onDisplay();
        // Moved back, then turned about X, then about Y: the cube turns about its own centre.
        const Box expected = projectedBox(
            projection * translation(0, 0, -c.distance) * rotationX(c.aboutX) * rotationY(c.aboutY),
            corners, windowWidth, windowHeight);
        // Clear of the overlay lines along the top and bottom edges (two lines each), which are
        // left out.
        ASSERT_GT(expected.bottom, 29);
        ASSERT_LT(expected.top, windowHeight - 28);
        const int height = windowHeight;
        const Box drawn =
            coveredBox(finishedFrame, windowWidth, height, [height](int y, const unsigned char* p) {
                const bool overlay = y < 29 || y >= height - 28;
                return !overlay && (p[0] > 8 || p[1] > 8 || p[2] > 8);
            });
        expectSameBox(drawn, expected,
                      std::to_string(c.aboutX) + ", " + std::to_string(c.aboutY) + " degrees");
    }
}

// The text the status overlay draws, white on black at (1, y), through the font directly.
void drawReferenceLine(const std::string& text, int y) {
    glColor3f(1, 1, 1);
    glRasterPos2i(1, y);
    for (char c : text) {
        glutBitmapCharacter(GLUT_BITMAP_8_BY_13, c);
    }
}

// How long the pass's model drawing took, measured around it.
double modelMilliseconds = 0;
void drawModelSlowly() {
    const auto begin = std::chrono::steady_clock::now();
    drawModel();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    modelMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

TEST(OnDisplay, ShowsTheOffscreenPassTimeOfTheSameFrame) {
    startUpInTheWindow();
    FrameSeams seams;
    // The model drawing takes a measured while, which the pass's time must include.
    drawOffscreenModel = drawModelSlowly;
    presentFrame = keepFinishedFrame;
    orbitDistance = 50;            // the cube small in the middle, black behind the text
    renderToTextureMs = 987.654f;  // what an earlier frame might have left

    const auto begin = std::chrono::steady_clock::now();
    onDisplay();
    const double frameMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_GE(renderToTextureMs, modelMilliseconds);
    EXPECT_LE(renderToTextureMs, frameMilliseconds);

    // The status lines of that frame, white pixel for white pixel, against the same texts drawn
    // here from the stored time.
    char time[64];
    std::snprintf(time, sizeof time, "Render-To-Texture Time: %.3f ms", renderToTextureMs);
    const int width = windowWidth;
    const int height = windowHeight;
    OffscreenTarget reference(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawReferenceLine("MSAA: " + std::to_string(msaaTargetSampleCount), height - 13);
    drawReferenceLine(time, height - 26);
    const std::vector<unsigned char> expected = reference.pixels();
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);

    auto white = [](const std::vector<unsigned char>& image, size_t p) {
        return image[4 * p] == 255 && image[4 * p + 1] == 255 && image[4 * p + 2] == 255;
    };
    int differing = 0;
    int lit = 0;
    for (int y = height - 30; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>(y) * width + x;
            differing += white(expected, p) != white(finishedFrame, p) ? 1 : 0;
            lit += white(expected, p) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(differing, 0) << "the frame does not show \"" << time << "\"";
}

// The lines of the program's own beside the overlays: "Press H for the keys." on the line above
// the key hint, and "Paused" at the right edge on the third line from the top while the spin is
// paused; white pixel for white
// pixel against the texts drawn here, and nothing else in those bands.
TEST(OnDisplay, ShowsTheKeysHintAndPausedWhilePaused) {
    startUpInTheWindow();
    FrameSeams seams;
    presentFrame = keepFinishedFrame;
    orbitDistance = 50;  // the cube small in the middle, black behind the text
    const int width = windowWidth;
    const int height = windowHeight;
    auto white = [](const std::vector<unsigned char>& image, size_t p) {
        return image[4 * p] == 255 && image[4 * p + 1] == 255 && image[4 * p + 2] == 255;
    };
    // The frame's white pixels against the reference's in rows [y0, y1) and columns [x0, x1).
    auto differing = [&](const std::vector<unsigned char>& expected, int x0, int y0, int x1, int y1,
                         int& lit) {
        int differ = 0;
        lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t p = static_cast<size_t>(y) * width + x;
                differ += white(expected, p) != white(finishedFrame, p) ? 1 : 0;
                lit += white(expected, p) ? 1 : 0;
            }
        }
        return differ;
    };
    auto reference = [&](bool paused) {
        OffscreenTarget target(width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawReferenceLine("Press SPACE to toggle MSAA.", 1);
        drawReferenceLine("Press H for the keys.", 14);
        if (paused) {
            glColor3f(1, 1, 1);
            glRasterPos2i(width - 6 * 8, height - 39);
            for (char c : std::string("Paused")) {
                glutBitmapCharacter(GLUT_BITMAP_8_BY_13, c);
            }
        }
        std::vector<unsigned char> pixels = target.pixels();
        ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        return pixels;
    };
    for (bool paused : {false, true}) {
        if (paused) {
            togglePause(animationPause, animationClock.elapsedSeconds());
        }
        onDisplay();
        const std::vector<unsigned char> expected = reference(paused);
        int lit = 0;
        EXPECT_EQ(differing(expected, 0, 0, width, 30, lit), 0) << "the hints, paused " << paused;
        EXPECT_GT(lit, 300);
        // At the right edge on the line below the render time's.
        EXPECT_EQ(differing(expected, width - 50, height - 42, width, height - 28, lit), 0)
            << "paused " << paused;
        EXPECT_EQ(lit > 40, paused);
    }
    togglePause(animationPause, animationClock.elapsedSeconds());
}

}  // namespace
