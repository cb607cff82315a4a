// The lens on a real GL: a known picture in the multisample target, the panel read back, and
// every disc's colour against this test's own verdict for its sample.
#include "lens/lens.h"

#include "app/frame.h"
#include "app/multisample_target.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "gl_startup.h"
#include "overlay/text.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"
#include "support/sample_positions.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace ext;

namespace {

// The window the lens draws into: the program's size, as a framebuffer of the test's own.
constexpr int SIDE = 800;
// Where the panel's texels lie in it: 11 of 29 pixels (two fifths of the window at most), 8
// pixels from the right and bottom edges.
constexpr int CELL = 29;
constexpr int PANEL_LEFT = SIDE - 8 - 11 * CELL;
constexpr int PANEL_BOTTOM = 8;

// The program's start-up, up to the event loop; optionally as on a driver without multisample
// textures.
void startUp(bool multisampleTextures = true) {
    startUpInCurrentContext(RenderTargets::Built, multisampleTextures
                                                      ? MultisampleTextures::AsTheDriverHas
                                                      : MultisampleTextures::Without);
}

// Looking straight at +Z from 3 units with the pointer at the window's middle: pixel (400, 400),
// whose centre lies half a pixel right of and below the face's middle, shows texel (128, 127).
constexpr int PICKED_X = 128;
constexpr int PICKED_Y = 127;
void pointAtTheMiddleOfTheFront() {
    windowWidth = SIDE;
    windowHeight = SIDE;
    orbitAngleX = 0;
    orbitAngleY = 0;
    orbitDistance = 3;
    pointerX = SIDE / 2;
    pointerY = SIDE / 2;
}

// The edge of a half-plane through a point near the picked texel's centre, slanted so that it
// passes close to none of the sample positions a driver is likely to use.
struct HalfPlane {
    double x, y;    // a point of the edge, offscreen pixels
    double dx, dy;  // the edge's direction; the half-plane lies to its left
    bool holds(double px, double py) const { return dx * (py - y) - dy * (px - x) > 0; }
    double distance(double px, double py) const {
        return std::abs(dx * (py - y) - dy * (px - x)) / std::hypot(dx, dy);
    }
};
const HalfPlane EDGE{PICKED_X + 0.53, PICKED_Y + 0.41, std::cos(0.47), std::sin(0.47)};
const GLfloat MODEL_RED[] = {1.0f, 0.0f, 0.0f};

// Into the bound offscreen target: white, cleared depth, then the half-plane in `colour` at
// depth 0.5, as the offscreen pass clears and draws the model; with writeDepth false, as
// wireframe and point drawing do, with the depth test off, so that no depth is written.
void drawHalfPlane(const HalfPlane& edge, const GLubyte* colour = nullptr, bool writeDepth = true) {
    glViewport(0, 0, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, RENDER_TARGET_WIDTH, 0, RENDER_TARGET_HEIGHT, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    if (writeDepth) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (colour != nullptr) {
        glColor3ubv(colour);
    } else {
        glColor3fv(MODEL_RED);
    }
    const double reach = 1000;
    const double nx = -edge.dy;
    const double ny = edge.dx;
    glBegin(GL_QUADS);
    glVertex2d(edge.x - reach * edge.dx, edge.y - reach * edge.dy);
    glVertex2d(edge.x + reach * edge.dx, edge.y + reach * edge.dy);
    glVertex2d(edge.x + reach * edge.dx + reach * nx, edge.y + reach * edge.dy + reach * ny);
    glVertex2d(edge.x - reach * edge.dx + reach * nx, edge.y - reach * edge.dy + reach * ny);
    glEnd();
    glPopAttrib();
    glColor3f(1, 1, 1);
}

// A window's picture as the lens left it: RGBA bytes, bottom row first.
struct Picture {
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[4 * (y * SIDE + x)]; }
};

// The lens drawn over black into a framebuffer standing for the program's window.
Picture drawnLens(const LensView* view = nullptr) {
    OffscreenTarget window(SIDE, SIDE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (view != nullptr) {
        drawLensPanel(*view);
    } else {
        drawLens();
    }
    Picture picture{window.pixels()};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return picture;
}

std::string rgb(const unsigned char* p) {
    return std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]);
}

bool closeTo(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

// The lens over a target of `count` samples a pixel.
void expectEverySampleShown(int count) {
    ASSERT_EQ(rebuildMultisampleImages(MultisampleKind::Textures, count), count);
    pointAtTheMiddleOfTheFront();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    drawHalfPlane(EDGE);
    resolveMultisampleImage();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::vector<SamplePosition> positions = reportedSamplePositions();
    ASSERT_EQ(static_cast<int>(positions.size()), count);

    // The verdict for each sample of the picked texel: is it in the half-plane?
    int inside = 0;
    for (const SamplePosition& p : positions) {
        const double sx = PICKED_X + p.x;
        const double sy = PICKED_Y + p.y;
        ASSERT_GT(EDGE.distance(sx, sy), 0.02) << "a sample too near the edge to judge";
        inside += EDGE.holds(sx, sy) ? 1 : 0;
    }
    ASSERT_GT(inside, 0);
    ASSERT_LT(inside, count);
    const LensView view = lookThroughLens();
    EXPECT_EQ(lensCaption(view).full, "Lens: texel 128, 127 - " + std::to_string(inside) + " of " +
                                          std::to_string(count) + " samples on the model");

    const Picture picture = drawnLens();
    int mixedTexels = 0;
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            const int left = PANEL_LEFT + (dx + 5) * CELL;
            const int bottom = PANEL_BOTTOM + (dy + 5) * CELL;
            const std::string texel =
                "texel " + std::to_string(PICKED_X + dx) + ", " + std::to_string(PICKED_Y + dy);
            int in = 0;
            for (size_t i = 0; i < positions.size(); ++i) {
                const double sx = PICKED_X + dx + positions[i].x;
                const double sy = PICKED_Y + dy + positions[i].y;
                if (EDGE.distance(sx, sy) < 0.02) {
                    continue;  // too near the edge to judge
                }
                const bool red = EDGE.holds(sx, sy);
                in += red ? 1 : 0;
                const unsigned char* disc =
                    picture.at(left + static_cast<int>(positions[i].x * CELL),
                               bottom + static_cast<int>(positions[i].y * CELL));
                EXPECT_TRUE(red ? closeTo(disc, 255, 0, 0, 2) : closeTo(disc, 255, 255, 255, 2))
                    << texel << " sample " << i << " shows " << rgb(disc);
            }
            mixedTexels += in > 0 && in < 4 ? 1 : 0;
            // The resolved texel, at the point of its square farthest from every disc: the
            // samples' mean.
            int farthestX = 0;
            int farthestY = 0;
            double farthest = -1;
            for (int y = 1; y < CELL - 1; ++y) {
                for (int x = 1; x < CELL - 1; ++x) {
                    // The picked texel's centre is marked.
                    if (dx == 0 && dy == 0 && std::abs(x - CELL / 2) <= 5 &&
                        std::abs(y - CELL / 2) <= 5) {
                        continue;
                    }
                    double nearest = 1e9;
                    for (const SamplePosition& p : positions) {
                        nearest = std::min(nearest,
                                           std::hypot(x + 0.5 - p.x * CELL, y + 0.5 - p.y * CELL));
                    }
                    if (nearest > farthest) {
                        farthest = nearest;
                        farthestX = x;
                        farthestY = y;
                    }
                }
            }
            const int level = static_cast<int>(std::lround(255.0 * (count - in) / count));
            const unsigned char* resolved = picture.at(left + farthestX, bottom + farthestY);
            EXPECT_TRUE(closeTo(resolved, 255, level, level, 3))
                << texel << " resolved as " << rgb(resolved);
        }
    }
    // The edge crosses a few texels of the span, the picked one among them.
    EXPECT_GE(mixedTexels, 5);
    // The picked texel framed in magenta, just outside its square (its corners, where no disc
    // of a neighbour reaches).
    const int left = PANEL_LEFT + 5 * CELL;
    const int bottom = PANEL_BOTTOM + 5 * CELL;
    for (int x : {left - 1, left + CELL}) {
        for (int y : {bottom - 1, bottom + CELL}) {
            EXPECT_TRUE(closeTo(picture.at(x, y), 255, 0, 255, 0)) << x << ", " << y;
        }
    }
}

TEST(Lens, ShowsEverySampleOfTheNeighbourhoodWhereTheDriverPutsIt) {
    startUp();
    const std::vector<int> counts = offeredSampleCounts(MultisampleKind::Textures);
    if (counts.empty()) {
        GTEST_SKIP() << "the driver offers no multisample texture target, whose samples the lens "
                        "reads";
    }
    for (int count : counts) {
        SCOPED_TRACE(std::to_string(count) + " samples");
        expectEverySampleShown(count);
    }
    releaseGlObjects();
}

// The picked texel's samples as the test's own geometry makes them, one verdict each.
std::vector<bool> verdicts(const std::vector<SamplePosition>& positions) {
    std::vector<bool> in;
    for (const SamplePosition& p : positions) {
        in.push_back(EDGE.holds(PICKED_X + p.x, PICKED_Y + p.y));
    }
    return in;
}

TEST(Lens, ReadsOutTheSamplesByteForByte) {
    startUp();
    pointAtTheMiddleOfTheFront();
    const GLubyte colour[] = {200, 37, 91};
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    drawHalfPlane(EDGE, colour);
    resolveMultisampleImage();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const std::vector<SamplePosition> positions = reportedSamplePositions();
    const std::vector<bool> in = verdicts(positions);
    const LensView view = lookThroughLens();
    ASSERT_EQ(view.pickedSamples.size(), positions.size());
    int covered = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const LensSample& sample = view.pickedSamples[i];
        const std::array<int, 4> expected =
            in[i] ? std::array<int, 4>{200, 37, 91, 255} : std::array<int, 4>{255, 255, 255, 255};
        EXPECT_EQ(sample.rgba, expected) << "sample " << i;
        EXPECT_NEAR(sample.depth, in[i] ? 0.5 : 1.0, 1e-6) << "sample " << i;
        EXPECT_EQ(sample.onModel, in[i]) << "sample " << i;
        EXPECT_EQ(sample.x, positions[i].x);
        EXPECT_EQ(sample.y, positions[i].y);
        covered += in[i] ? 1 : 0;
    }
    // The resolved texel: the samples' mean, within the blit's rounding.
    const int n = static_cast<int>(positions.size());
    const std::array<int, 3> model = {200, 37, 91};
    for (size_t c = 0; c < 3; ++c) {
        const double mean = (covered * model[c] + (n - covered) * 255.0) / n;
        EXPECT_NEAR(view.resolved[c], mean, 1.0) << "channel " << c;
    }
    EXPECT_EQ(view.resolved[3], 255);
    // And as the readout's lines say it.
    const std::vector<LensText> lines = lensReadout(view);
    ASSERT_EQ(lines.size(), positions.size() + 1);
    for (size_t i = 0; i < positions.size(); ++i) {
        std::ostringstream line;
        line << std::fixed << std::setprecision(3) << "Sample " << i << " at " << positions[i].x
             << ", " << positions[i].y << ": "
             << (in[i] ? "200 37 91 255 depth 0.5000 on the model"
                       : "255 255 255 255 depth 1.0000 background");
        EXPECT_EQ(lines[i + 1].full, line.str());
    }
}

// Pinned on a texel at each corner of the image, where the panel's span is cut short: the
// picked texel's samples, their marks and its resolved colour are still its own.
TEST(Lens, ReadsOutATexelAtEachCornerOfTheImage) {
    startUp();
    pointAtTheMiddleOfTheFront();
    const std::vector<SamplePosition> positions = reportedSamplePositions();
    const int n = static_cast<int>(positions.size());
    const int last = RENDER_TARGET_WIDTH - 1;
    const int top = RENDER_TARGET_HEIGHT - 1;
    struct Corner {
        int x, y;
    };
    for (const Corner corner : {Corner{0, 0}, Corner{last, 0}, Corner{0, top}, Corner{last, top}}) {
        SCOPED_TRACE("texel " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
        const HalfPlane edge{corner.x + 0.53, corner.y + 0.41, std::cos(0.47), std::sin(0.47)};
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
        drawHalfPlane(edge);
        resolveMultisampleImage();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        lensPinned = true;
        lensPinnedTexelX = corner.x;
        lensPinnedTexelY = corner.y;
        lensPinnedFace = 0;
        const LensView view = lookThroughLens();
        ASSERT_EQ(view.pickedSamples.size(), positions.size());
        int covered = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            const bool in = edge.holds(corner.x + positions[i].x, corner.y + positions[i].y);
            covered += in ? 1 : 0;
            EXPECT_EQ(view.pickedSamples[i].onModel, in) << "sample " << i;
            const std::array<int, 4> expected =
                in ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{255, 255, 255, 255};
            EXPECT_EQ(view.pickedSamples[i].rgba, expected) << "sample " << i;
        }
        ASSERT_GT(covered, 0);
        ASSERT_LT(covered, n);
        EXPECT_NEAR(view.resolved[1], 255.0 * (n - covered) / n, 1.0);
        // The picked texel's marks, in its cell of the panel (the middle one).
        const Picture picture = drawnLens(&view);
        const int left = PANEL_LEFT + 5 * CELL;
        const int bottom = PANEL_BOTTOM + 5 * CELL;
        for (size_t i = 0; i < positions.size(); ++i) {
            const bool in = edge.holds(corner.x + positions[i].x, corner.y + positions[i].y);
            const unsigned char* disc =
                picture.at(left + static_cast<int>(positions[i].x * CELL),
                           bottom + static_cast<int>(positions[i].y * CELL));
            EXPECT_TRUE(in ? closeTo(disc, 255, 0, 0, 2) : closeTo(disc, 255, 255, 255, 2))
                << "sample " << i << " shows " << rgb(disc);
        }
    }
    lensPinned = false;
    releaseGlObjects();
}

// In each drawing mode: the half-plane drawn as the offscreen pass would draw it there, and the
// caption, the readout's verdicts and the marks' shapes against this test's own.
TEST(Lens, TellsTheModelFromTheBackgroundInEveryDrawingMode) {
    startUp();
    const std::vector<SamplePosition> positions = reportedSamplePositions();
    const std::vector<bool> in = verdicts(positions);
    const int inside = static_cast<int>(std::count(in.begin(), in.end(), true));
    ASSERT_GT(inside, 0);
    ASSERT_LT(inside, msaaTargetSampleCount);
    for (int style : {0, 1, 2}) {
        pointAtTheMiddleOfTheFront();
        polygonStyle = style;
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
        drawHalfPlane(EDGE, nullptr, style == 0);
        resolveMultisampleImage();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const LensView view = lookThroughLens();
        const std::string count =
            std::to_string(inside) + " of " + std::to_string(msaaTargetSampleCount) + " samples ";
        EXPECT_EQ(lensCaption(view).full,
                  "Lens: texel 128, 127 - " + count +
                      (style == 0 ? "on the model" : "not the clear colour"))
            << "style " << style;
        ASSERT_EQ(view.pickedSamples.size(), positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(view.pickedSamples[i].onModel, in[i]) << "style " << style << " " << i;
        }

        // Five texels across, 64 pixels each: a disc on the model, a square off it. A point
        // beyond the disc's rim on the diagonal lies inside the square.
        lensSpan = 5;
        const Picture picture = drawnLens(&view);
        lensSpan = 11;
        const int cell = 64;
        const double radius = 0.3 * 0.3535 * cell;
        const double left = 800 - 8 - 5 * cell + 2 * cell;
        const double bottom = 8 + 2 * cell;
        const unsigned char* texel =
            picture.at(static_cast<int>(left) + 3, static_cast<int>(bottom) + 3);
        for (size_t i = 0; i < positions.size(); ++i) {
            const double cx = left + positions[i].x * cell;
            const double cy = bottom + positions[i].y * cell;
            const double off = 0.85 * radius;
            for (double sx : {-off, off}) {
                for (double sy : {-off, off}) {
                    const unsigned char* p = picture.at(static_cast<int>(std::floor(cx + sx)),
                                                        static_cast<int>(std::floor(cy + sy)));
                    const bool marked = !closeTo(p, texel[0], texel[1], texel[2], 3);
                    EXPECT_EQ(marked, !in[i])
                        << "style " << style << " sample " << i << " corner shows " << rgb(p);
                }
            }
            const unsigned char* middle = picture.at(static_cast<int>(cx), static_cast<int>(cy));
            EXPECT_TRUE(in[i] ? closeTo(middle, 255, 0, 0, 2) : closeTo(middle, 255, 255, 255, 2))
                << "style " << style << " sample " << i << " shows " << rgb(middle);
        }
    }
    polygonStyle = 0;
}

TEST(Lens, WithMsaaOffShowsOneDiscAtEachTexelCentre) {
    startUp();
    pointAtTheMiddleOfTheFront();
    msaaOn = false;
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    drawHalfPlane(EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const LensView view = lookThroughLens();
    EXPECT_EQ(lensCaption(view).full, "Lens: texel 128, 127 - MSAA off, 1 sample");
    const Picture picture = drawnLens();
    for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
            const double cx = PICKED_X + dx + 0.5;
            const double cy = PICKED_Y + dy + 0.5;
            if (EDGE.distance(cx, cy) < 0.02) {
                continue;
            }
            const bool red = EDGE.holds(cx, cy);
            // Beside the centre's mark in the picked texel.
            const unsigned char* disc = picture.at(PANEL_LEFT + (dx + 5) * CELL + CELL / 2 + 3,
                                                   PANEL_BOTTOM + (dy + 5) * CELL + CELL / 2 + 2);
            EXPECT_TRUE(red ? closeTo(disc, 255, 0, 0, 2) : closeTo(disc, 255, 255, 255, 2))
                << dx << ", " << dy << " shows " << rgb(disc);
        }
    }
    // One disc a texel: the ring round it, dark, at the disc's radius of 0.3 x 29 pixels, and
    // nothing dark where the 4 samples' discs would be.
    auto darkBetween = [&picture](int x0, int x1, int y) {
        int dark = 0;
        for (int x = x0; x <= x1; ++x) {
            const unsigned char* p = picture.at(x, y);
            dark += p[0] + p[1] + p[2] < 3 * 64 ? 1 : 0;
        }
        return dark;
    };
    const int cellLeft = PANEL_LEFT;
    EXPECT_GT(darkBetween(cellLeft + 14 + 7, cellLeft + 14 + 10, PANEL_BOTTOM + 14), 0);
    EXPECT_EQ(darkBetween(cellLeft + 1, cellLeft + 4, PANEL_BOTTOM + 14), 0);
}

// The caption for each way the samples can or cannot be read, with the pointer on the cube and
// off it.
TEST(Lens, CaptionSaysWhatThePathAllows) {
    const std::string offCube = "Lens: point at the cube";

    startUp();
    pointAtTheMiddleOfTheFront();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The count the target has, as GL reports it.
    const std::string of = " of " + std::to_string(msaaTargetSampleCount) + " samples on the model";
    ASSERT_GT(msaaTargetSampleCount, 1);
    EXPECT_EQ(lensCaption(lookThroughLens()).full, "Lens: texel 128, 127 - 0" + of);
    // The model over the whole target.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    drawHalfPlane({0, 0, 0, -1});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(lensCaption(lookThroughLens()).full,
              "Lens: texel 128, 127 - " + std::to_string(msaaTargetSampleCount) + of);
    pointerX = 5;
    EXPECT_EQ(lensCaption(lookThroughLens()).full, offCube);

    pointAtTheMiddleOfTheFront();
    msaaOn = false;
    EXPECT_EQ(lensCaption(lookThroughLens()).full, "Lens: texel 128, 127 - MSAA off, 1 sample");

    // GLSL 1.50 or the shader entry points missing.
    pointAtTheMiddleOfTheFront();
    msaaOn = true;
    hasShaderEntryPoints = false;
    EXPECT_EQ(lensCaption(lookThroughLens()).full,
              "Lens: texel 128, 127 - samples need GLSL 1.50; resolved texel only");
    pointerY = -1;
    EXPECT_EQ(lensCaption(lookThroughLens()).full, offCube);
    releaseGlObjects();

    startUp(false);
    pointAtTheMiddleOfTheFront();
    ASSERT_NE(msaaColorRenderbuffer, 0u);
    EXPECT_EQ(lensCaption(lookThroughLens()).full,
              "Lens: texel 128, 127 - renderbuffer samples cannot be read; resolved texel only");
    pointerX = SIDE;
    EXPECT_EQ(lensCaption(lookThroughLens()).full, offCube);
    releaseGlObjects();
}

TEST(Lens, WithoutFramebufferObjectsShowsTheTexelsAndCallsNoneOfTheirEntryPoints) {
    resetState();
    setupGlState();
    createRenderTexture();
    // As on a driver without framebuffer objects: a lens that called one would crash here.
    ext::glBindFramebuffer = nullptr;
    ext::glGenFramebuffers = nullptr;
    ext::glGenRenderbuffers = nullptr;
    ext::glGetMultisamplefv = nullptr;
    pointAtTheMiddleOfTheFront();
    ASSERT_FALSE(hasFramebufferObjects);
    EXPECT_EQ(lensCaption(lookThroughLens()).full,
              "Lens: no framebuffer objects; nothing rendered to look at");
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_MODELVIEW);
    drawLens();
    pointerX = -1;
    EXPECT_EQ(lensCaption(lookThroughLens()).full, "Lens: point at the cube");
    drawLens();
    EXPECT_EQ(lensProgram, 0u);
    // Done now: llvmpipe would otherwise compile these draws when freeglut closes the display
    // at exit, after LLVM's own exit handlers have run, and crash there.
    glFinish();
    loadDriverEntryPoints();
}

// The caption as the overlays' font draws it, white on black, at the place the lens gives it.
TEST(Lens, DrawsItsCaptionAboveThePanelEndingAtItsRightEdge) {
    startUp();
    pointAtTheMiddleOfTheFront();
    msaaOn = false;
    const std::string caption = "Lens: texel 128, 127 - MSAA off, 1 sample";
    const Picture picture = drawnLens();

    OffscreenTarget reference(SIDE, SIDE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, SIDE, 0, SIDE, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float white[] = {1, 1, 1, 1};
    const int baseline = PANEL_BOTTOM + 11 * CELL + 4 + 2 + 4;
    drawText2D(caption.c_str(), SIDE - 8 - 8 * static_cast<int>(caption.size()), baseline, white,
               GLUT_BITMAP_8_BY_13);
    const std::vector<unsigned char> expected = reference.pixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    int lit = 0;
    int differing = 0;
    // The caption's rows; the readout's line above it reaches down to baseline + 11.
    for (int y = baseline - 3; y < baseline + 11; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const size_t p = 4 * (static_cast<size_t>(y) * SIDE + x);
            const bool want = expected[p] == 255 && expected[p + 1] == 255;
            const bool got = picture.rgba[p] == 255 && picture.rgba[p + 1] == 255;
            lit += want ? 1 : 0;
            differing += want != got ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 150);
    EXPECT_EQ(differing, 0) << "the lens does not show \"" << caption << "\"";
}

TEST(Lens, LeavesTheStateTheFrameExpects) {
    startUp();
    pointAtTheMiddleOfTheFront();
    // Lines, as after d: the panel is still filled, and the lines stay for the next frame.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    OffscreenTarget window(SIDE, SIDE);
    GLint framebuffer = glInteger(GL_FRAMEBUFFER_BINDING);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The cube's white, as colour tracking has made its material.
    glColor4f(1, 1, 1, 1);
    std::array<GLfloat, 4> diffuse{};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
    for (bool msaa : {true, false}) {
        msaaOn = msaa;
        drawLens();
        // The panel's colours do not become the material of what is drawn next.
        std::array<GLfloat, 4> after{};
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, after.data());
        EXPECT_EQ(after, diffuse);
        EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), framebuffer);
        EXPECT_EQ(glInteger(GL_READ_FRAMEBUFFER_BINDING), framebuffer);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, SIDE, SIDE}));
        EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D_MULTISAMPLE), 0);
        EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        std::array<GLint, 2> modes{};
        glGetIntegerv(GL_POLYGON_MODE, modes.data());
        EXPECT_EQ(modes, (std::array<GLint, 2>{GL_LINE, GL_LINE}));
        glBindTexture(GL_TEXTURE_2D, renderTexture);
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLdouble matrix[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
        EXPECT_EQ(matrix[0], 1.0);
        EXPECT_EQ(matrix[12], 0.0);
    }
    // A filled panel: the magenta frame round the picked texel is a solid band, not lines.
    const std::vector<unsigned char> pixels = window.pixels();
    const int left = PANEL_LEFT + 5 * CELL;
    const unsigned char* frame = &pixels[4 * ((PANEL_BOTTOM + 5 * CELL - 2) * SIDE + left - 2)];
    EXPECT_TRUE(closeTo(frame, 255, 0, 255, 0)) << rgb(frame);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(Lens, MakesItsObjectsWhenFirstShownAndTheExitHandlerDeletesThem) {
    startUp();
    onReshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    // The frames are read, not shown.
    void (*const present)() = presentFrame;
    presentFrame = [] {};
    // A frame with the lens hidden makes nothing for it.
    onDisplay();
    EXPECT_EQ(lensProgram, 0u);
    EXPECT_EQ(lensReadoutFramebuffer, 0u);
    lensShown = true;
    onDisplay();
    const GLuint program = lensProgram;
    const GLuint marks = lensMarksProgram;
    const GLuint framebuffer = lensReadoutFramebuffer;
    const GLuint renderbuffer = lensReadoutRenderbuffer;
    ASSERT_NE(program, 0u);
    ASSERT_NE(marks, 0u);
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    EXPECT_TRUE(glIsRenderbuffer(renderbuffer));
    // Made once: later frames use the same ones.
    onDisplay();
    EXPECT_EQ(lensProgram, program);
    EXPECT_EQ(lensMarksProgram, marks);
    EXPECT_EQ(lensReadoutFramebuffer, framebuffer);
    releaseGlObjects();
    EXPECT_EQ(lensProgram, 0u);
    EXPECT_EQ(lensMarksProgram, 0u);
    EXPECT_EQ(lensReadoutFramebuffer, 0u);
    EXPECT_EQ(lensReadoutRenderbuffer, 0u);
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
    GLint deleting = GL_FALSE;
    using IsProgram = GLboolean(APIENTRY*)(GLuint);
    const auto isProgram = procAs<IsProgram>(wglGetProcAddress("glIsProgram"));
    ASSERT_NE(isProgram, nullptr);
    EXPECT_FALSE(isProgram(program)) << deleting;
    EXPECT_FALSE(isProgram(marks));
    presentFrame = present;
}

}  // namespace
