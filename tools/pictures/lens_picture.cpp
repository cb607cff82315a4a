// aacube-lens-picture DIR: the program's window with the lens shown, the spin held at one
// moment, MSAA on, written as
//   DIR/lens.png        the whole window, the cube and the lens on an outline
//                       texel with 2 of its 4 samples on the teapot
//   DIR/lens-ring.png   the lens alone, on a texel just inside the outline that the teapot
//                       covers whole, whose samples differ most in colour
//   DIR/lens-zoom.png   the same, 5 texels across
//   DIR/lens-shading.png  the lens on the outline texel, 5 texels across, under each way of
//                       shading the samples, two tiles a row, each headed by its status line
//   DIR/lens-resolve.png  the same under the blit and each kernel at its default radius
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "gl_image.h"
#include "image_png.h"
#include "lens/lens.h"
#include "lens/lens_layout.h"
#include "lens/lens_pick.h"
#include "overlay/overlays.h"
#include "overlay/text.h"
#include "picture_tool.h"
#include "resolve/resolve_control.h"
#include "shading/shading.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "shared/stopwatch.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double MOMENT_SECONDS = 20.0;
constexpr int WINDOW_SIZE = 800;
// The part of the window written: from here to its right and bottom edges.
constexpr int CROP_LEFT = 0;
constexpr int CROP_TOP = 0;
// The lens's corner, caption and readout included, at 11 texels across and at 5.
constexpr int LENS_RING_LEFT = 260;
constexpr int LENS_RING_TOP = 380;
constexpr int LENS_ZOOM_TOP = 380;
// A tile of the shading's and the resolve's pictures: the lens at 5 texels across with its
// longest readout lines and a heading line above them.
constexpr int TILE_TOP = 358;
constexpr int SHADING_TILE_LEFT = 256;
constexpr int RESOLVE_TILE_LEFT = 128;
constexpr int TILES_ACROSS = 2;

void heldPass(const SpinAngles&) {
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
}

// renderTexture's level 0, bottom row first, as texel rows count.
std::vector<unsigned char> resolvedImage() {
    return upsideDown(textureImage(renderTexture, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT)).rgba;
}

bool isWhite(const std::vector<unsigned char>& image, int x, int y) {
    const unsigned char* p = &image[4 * (y * RENDER_TARGET_WIDTH + x)];
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// Whether a texel is pure background within `reach` texels of (x, y).
bool backgroundWithin(const std::vector<unsigned char>& image, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (isWhite(image, x + dx, y + dy)) {
                return true;
            }
        }
    }
    return false;
}

// Calls `take` with the pointer on each texel of the cube's biggest face (+Y at the start-up
// camera), from the window's middle outwards, until it returns true.
template <typename Take>
bool scanTopFace(Take take) {
    const OrbitView view{orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight};
    for (int py = 0; py < WINDOW_SIZE; py += 2) {
        for (int px = 0; px < WINDOW_SIZE; px += 2) {
            const auto pick = pickTexel(view, px, py);
            if (pick && pick->face == 2 && pick->texelX >= 2 && pick->texelY >= 2 &&
                pick->texelX <= 253 && pick->texelY <= 253) {
                pointerX = px;
                pointerY = py;
                if (take(pick->texelX, pick->texelY)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A texel on the outline: not background, background just left of it, 2 of its 4 samples on the
// teapot.
bool findOutlineTexel(const std::vector<unsigned char>& image) {
    return scanTopFace([&image](int x, int y) {
        return !isWhite(image, x, y) && isWhite(image, x - 1, y) &&
               lookThroughLens().samplesOnModel == 2;
    });
}

// How far apart in colour the picked texel's samples are, as the readout gives them.
int sampleSpread(const LensView& view) {
    int spread = 0;
    for (size_t channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (const LensSample& sample : view.pickedSamples) {
            low = std::min(low, sample.rgba[channel]);
            high = std::max(high, sample.rgba[channel]);
        }
        spread = std::max(spread, high - low);
    }
    return spread;
}

// A texel of the ring just inside the outline: all 4 samples on the teapot, background within 2
// texels, and of those the one whose samples differ most.
bool findRingTexel(const std::vector<unsigned char>& image) {
    int best = -1;
    int bestX = 0;
    int bestY = 0;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    scanTopFace([&](int x, int y) {
        if (isWhite(image, x, y) || !backgroundWithin(image, x, y, 2)) {
            return false;
        }
        const LensView view = lookThroughLens();
        if (view.samplesOnModel == view.sampleCount) {
            const int spread = sampleSpread(view);
            if (spread > best) {
                best = spread;
                bestX = pointerX;
                bestY = pointerY;
            }
        }
        return false;
    });
    pointerX = bestX;
    pointerY = bestY;
    return best > 0;
}

// The frame as finished, read before the swap: the window's pixels from (left, top) to its
// right and bottom edges; with a heading, that first written at the crop's top left.
Image finished;
int cropLeft = 0;
int cropTop = 0;
std::string heading;
void keepFinishedFrame() {
    if (!heading.empty()) {
        // The lens alone on black: the cube and the window's own lines beside and above the
        // panel gone, the readout's lines kept on their own backing.
        const LensLayout layout = lensLayout(WINDOW_SIZE, WINDOW_SIZE, lensSpan, 5);
        const int panelLeft = layout.panelLeft - LENS_BACKDROP;
        const int panelTop = layout.panelBottom + layout.panelSide + LENS_BACKDROP;
        const float white[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        beginWindowPixels();
        glColor3f(0.0f, 0.0f, 0.0f);
        glRecti(cropLeft, 0, panelLeft, panelTop);
        glRecti(cropLeft, WINDOW_SIZE - cropTop - 18, WINDOW_SIZE, WINDOW_SIZE - cropTop);
        drawText2D(heading.c_str(), cropLeft + 4, WINDOW_SIZE - cropTop - 14, white,
                   GLUT_BITMAP_8_BY_13);
        glDisable(GL_DEPTH_TEST);
        endWindowPixels();
        glPopAttrib();
    }
    glReadBuffer(GL_BACK);
    finished = cropped(framebufferImage(WINDOW_SIZE, WINDOW_SIZE), cropLeft, cropTop,
                       WINDOW_SIZE - cropLeft, WINDOW_SIZE - cropTop);
    makeOpaque(finished);
}

// The frame with the lens where the pointer is, its caption on standard output, cropped. Frames
// are drawn for a little over a second first, so that the frame rate shows a rate.
bool writeFrame(const std::string& path, int left, int top) {
    cropLeft = left;
    cropTop = top;
    lensShown = true;
    presentFrame = [] {};
    Stopwatch warmUp;
    warmUp.start();
    while (warmUp.elapsedSeconds() < 1.2) {
        onDisplay();
    }
    presentFrame = keepFinishedFrame;
    onDisplay();
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    std::cout << path << ": " << lensCaption(lookThroughLens()).full << ", pointer at " << pointerX
              << ", " << pointerY << "\n";
    return writePng(finished, path);
}

// The lens where the pointer is, headed by `title`, cropped from (left, TILE_TOP).
Image tile(const std::string& title, int left) {
    cropLeft = left;
    cropTop = TILE_TOP;
    heading = title;
    presentFrame = keepFinishedFrame;
    onDisplay();
    heading.clear();
    std::cout << title << ": " << lensReadout(lookThroughLens()).front().full << "\n";
    return finished;
}

// The tiles in rows of TILES_ACROSS, from the top left, on black.
Image tiled(const std::vector<Image>& tiles) {
    const int width = tiles.front().width;
    const int height = tiles.front().height;
    const int rows = (static_cast<int>(tiles.size()) + TILES_ACROSS - 1) / TILES_ACROSS;
    Image sheet = filled(width * TILES_ACROSS, height * rows, 0, 0, 0, 255);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int left = static_cast<int>(i) % TILES_ACROSS * width;
        const int top = static_cast<int>(i) / TILES_ACROSS * height;
        for (int y = 0; y < height; ++y) {
            std::copy(tiles[i].at(0, y), tiles[i].at(0, y) + 4 * width, sheet.at(left, top + y));
        }
    }
    return sheet;
}

// The lens on the outline texel under each shading mode in turn, then under the blit and each
// kernel at its default radius; both keys back where they started.
bool writeModePictures(const std::string& dir) {
    while (lensSpan != LENS_SPANS[0]) {
        zoomLens(true);
    }
    std::vector<Image> shading{tile(shadingStatusLine(), SHADING_TILE_LEFT)};
    for (cycleShadingMode(); shadingMode != 0; cycleShadingMode()) {
        shading.push_back(tile(shadingStatusLine(), SHADING_TILE_LEFT));
    }
    std::vector<Image> resolve{tile(resolveStatusLine(), RESOLVE_TILE_LEFT)};
    for (pressResolveKey(); resolveKernel >= 0; pressResolveKey()) {
        resolve.push_back(tile(resolveStatusLine(), RESOLVE_TILE_LEFT));
    }
    const bool written = writePng(tiled(shading), dir + "/lens-shading.png");
    return writePng(tiled(resolve), dir + "/lens-resolve.png") && written;
}

PicturesMade makePictures(const std::string& dir) {
    if (!msaaTargetUsesTextures) {
        std::cerr << "aacube-lens-picture: the multisample target is not made of multisample "
                     "textures\n";
        return PicturesMade::Failed;
    }
    glutMainLoopEvent();
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    offscreenPass = heldPass;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    const std::vector<unsigned char> image = resolvedImage();
    if (!findOutlineTexel(image)) {
        std::cerr << "aacube-lens-picture: no outline texel with 2 of 4 samples on the teapot\n";
        return PicturesMade::Failed;
    }
    bool written = writeFrame(dir + "/lens.png", CROP_LEFT, CROP_TOP);
    if (!findRingTexel(image)) {
        std::cerr << "aacube-lens-picture: no covered texel by the outline\n";
        return PicturesMade::Failed;
    }
    // The caption, the readout and the panel.
    written = writeFrame(dir + "/lens-ring.png", LENS_RING_LEFT, LENS_RING_TOP) && written;
    // Zoomed in as far as the lens goes, on the same texel.
    while (lensSpan != LENS_SPANS[0]) {
        zoomLens(true);
    }
    written = writeFrame(dir + "/lens-zoom.png", LENS_RING_LEFT, LENS_ZOOM_TOP) && written;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    if (!findOutlineTexel(image)) {
        return PicturesMade::Failed;
    }
    written = writeModePictures(dir) && written;
    return written ? PicturesMade::Written : PicturesMade::NotWritten;
}

}  // namespace

const PictureTool PICTURE_TOOL = {"aacube-lens-picture", WINDOW_SIZE, WINDOW_SIZE, makePictures};
