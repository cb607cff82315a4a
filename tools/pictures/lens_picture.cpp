// aacube-lens-picture DIR: the program's window with the lens shown on the teapot's outline, the
// spin held at one moment, MSAA on, and writes it to DIR/lens.png: the window's bottom-right
// part, where the cube and the lens's panel are.
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "lens/lens.h"
#include "lens/lens_pick.h"
#include "tool_startup.h"
#include "x11_window.h"

#include <GL/freeglut.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double MOMENT_SECONDS = 20.0;
constexpr int WINDOW_SIZE = 800;
// The part of the window written: from here to its right and bottom edges.
constexpr int CROP_LEFT = 240;
constexpr int CROP_TOP = 240;

void heldPass(const SpinAngles&) {
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
}

// renderTexture's level 0, bottom row first.
std::vector<unsigned char> resolvedImage() {
    std::vector<unsigned char> rgba(RENDER_TARGET_WIDTH * RENDER_TARGET_HEIGHT * 4);
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return rgba;
}

// A pointer position on the cube's biggest face (+Y at the start-up camera, nearest the window's
// middle) whose texel lies on the outline with half its samples on the teapot, some of its
// neighbours whole teapot and others whole background.
bool findOutlinePointer(int& x, int& y) {
    const std::vector<unsigned char> image = resolvedImage();
    auto white = [&image](int tx, int ty) {
        const unsigned char* p = &image[4 * (ty * RENDER_TARGET_WIDTH + tx)];
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    const OrbitView view{orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight};
    for (int radius = 0; radius < WINDOW_SIZE / 2; radius += 2) {
        for (int py = WINDOW_SIZE / 2 - radius; py <= WINDOW_SIZE / 2 + radius; py += 2) {
            for (int px = WINDOW_SIZE / 2 - radius; px <= WINDOW_SIZE / 2 + radius; px += 2) {
                const auto pick = pickTexel(view, px, py);
                if (!pick || pick->face != 2 || pick->texelX < 1 || pick->texelY < 1 ||
                    pick->texelX > 254 || pick->texelY > 254 || white(pick->texelX, pick->texelY) ||
                    !white(pick->texelX - 1, pick->texelY)) {
                    continue;
                }
                pointerX = px;
                pointerY = py;
                if (lookThroughLens().samplesOnModel == 2) {
                    x = px;
                    y = py;
                    return true;
                }
            }
        }
    }
    return false;
}

// The frame as finished, read before the swap.
Screenshot finished;
void keepFinishedFrame() {
    std::vector<unsigned char> rgba(WINDOW_SIZE * WINDOW_SIZE * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_SIZE, WINDOW_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    finished.width = WINDOW_SIZE - CROP_LEFT;
    finished.height = WINDOW_SIZE - CROP_TOP;
    finished.rgb.clear();
    for (int y = WINDOW_SIZE - 1 - CROP_TOP; y >= 0; --y) {
        for (int x = CROP_LEFT; x < WINDOW_SIZE; ++x) {
            const unsigned char* p = &rgba[4 * (y * WINDOW_SIZE + x)];
            finished.rgb.insert(finished.rgb.end(), p, p + 3);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: aacube-lens-picture DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    startUpWithoutLoop("aacube-lens-picture", WINDOW_SIZE, WINDOW_SIZE);
    if (hasFramebufferObjects) {
        QuietCout quiet;
        createRenderTargets();
    }
    if (!hasFramebufferObjects || !hasMultisampleTextures) {
        std::cerr << "aacube-lens-picture: the driver has no multisample textures\n";
        return 1;
    }
    glutMainLoopEvent();
    onReshape(WINDOW_SIZE, WINDOW_SIZE);
    offscreenPass = heldPass;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    int x = 0;
    int y = 0;
    if (!findOutlinePointer(x, y)) {
        std::cerr << "aacube-lens-picture: no outline texel with 2 of 4 samples on the teapot\n";
        return 1;
    }
    pointerX = x;
    pointerY = y;
    lensShown = true;
    presentFrame = keepFinishedFrame;
    // Two frames, so that the frame rate shows a figure rather than its starting text.
    onDisplay();
    onDisplay();
    const bool written = writePng(finished, dir + "/lens.png");
    std::cout << lensCaption(lookThroughLens()) << " at pointer " << x << ", " << y << "\n";
    releaseGlObjects();
    if (!written) {
        std::cerr << "aacube-lens-picture: cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
