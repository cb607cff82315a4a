// aacube-offscreen-pictures DIR: renders the program's offscreen pass at one moment of the spin,
// with MSAA and without, and writes what renderTexture then holds:
//   DIR/offscreen-msaa.png, DIR/offscreen-single.png   the 256 x 256 images
//   DIR/edge-crop.png                                    a piece of the silhouette from both,
//                                                        enlarged, MSAA on the left
#include "app/extensions.h"
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"
#include "gl_startup.h"
#include "x11_window.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double MOMENT_SECONDS = 20.0;
constexpr int CROP = 40;
constexpr int ENLARGE = 6;
constexpr int GAP = 6;

// renderTexture's level 0, top row first.
Screenshot renderTextureImage() {
    std::vector<unsigned char> rgba(RENDER_TARGET_WIDTH * RENDER_TARGET_HEIGHT * 4);
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Screenshot image;
    image.width = RENDER_TARGET_WIDTH;
    image.height = RENDER_TARGET_HEIGHT;
    for (int y = RENDER_TARGET_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < RENDER_TARGET_WIDTH; ++x) {
            const unsigned char* p = &rgba[4 * (y * RENDER_TARGET_WIDTH + x)];
            image.rgb.insert(image.rgb.end(), p, p + 3);
        }
    }
    return image;
}

Screenshot rendered(bool msaa) {
    msaaOn = msaa;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    return renderTextureImage();
}

// The top-left corner of a crop around the model's point farthest to the upper left, where the
// outline runs diagonally and its steps show best.
void findEdge(const Screenshot& image, int& left, int& top) {
    left = image.width;
    top = image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if ((p[0] < 250 || p[2] < 250) && x + y < left + top) {
                left = x;
                top = y;
            }
        }
    }
    left = std::max(0, std::min(image.width - CROP, left - CROP / 2));
    top = std::max(0, std::min(image.height - CROP, top - CROP / 2));
}

void paste(Screenshot& into, const Screenshot& from, int fromX, int fromY, int atX) {
    for (int y = 0; y < CROP * ENLARGE; ++y) {
        for (int x = 0; x < CROP * ENLARGE; ++x) {
            const unsigned char* p = from.at(fromX + x / ENLARGE, fromY + y / ENLARGE);
            unsigned char* q = &into.rgb[(static_cast<size_t>(y) * into.width + atX + x) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: aacube-offscreen-pictures DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    if (!startUpWithRenderTargets("aacube-offscreen-pictures", 64, 64)) {
        return 1;
    }

    const Screenshot msaa = rendered(true);
    const Screenshot single = rendered(false);
    int left = 0;
    int top = 0;
    findEdge(single, left, top);
    Screenshot crop;
    crop.width = 2 * CROP * ENLARGE + GAP;
    crop.height = CROP * ENLARGE;
    crop.rgb.assign(static_cast<size_t>(crop.width) * crop.height * 3, 0);
    paste(crop, msaa, left, top, 0);
    paste(crop, single, left, top, CROP * ENLARGE + GAP);

    const bool written = writePng(msaa, dir + "/offscreen-msaa.png") &&
                         writePng(single, dir + "/offscreen-single.png") &&
                         writePng(crop, dir + "/edge-crop.png");
    releaseGlObjects();
    if (!written) {
        std::cerr << "aacube-offscreen-pictures: cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
