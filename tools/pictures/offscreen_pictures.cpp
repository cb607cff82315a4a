// aacube-offscreen-pictures DIR: renders the program's offscreen pass at one moment of the spin,
// with MSAA and without, and writes what renderTexture then holds:
//   DIR/offscreen-msaa.png, DIR/offscreen-single.png   the 256 x 256 images
//   DIR/edge-crop.png                                    a piece of the silhouette from both,
//                                                        enlarged, MSAA on the left
#include "app/extensions.h"
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"
#include "gl_image.h"
#include "image_png.h"
#include "picture_tool.h"
#include "shared/state.h"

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

// renderTexture's level 0 as the cube shows it, opaque: its alpha plays no part there.
Image renderTextureImage() {
    Image image = textureImage(renderTexture, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    makeOpaque(image);
    return image;
}

Image rendered(bool msaa) {
    msaaOn = msaa;
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    return renderTextureImage();
}

// The top-left corner of a crop around the model's point farthest to the upper left, where the
// outline runs diagonally and its steps show best.
void findEdge(const Image& image, int& left, int& top) {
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

void paste(Image& into, const Image& from, int fromX, int fromY, int atX) {
    for (int y = 0; y < CROP * ENLARGE; ++y) {
        for (int x = 0; x < CROP * ENLARGE; ++x) {
            const unsigned char* p = from.at(fromX + x / ENLARGE, fromY + y / ENLARGE);
            std::copy(p, p + 4, into.at(atX + x, y));
        }
    }
}

PicturesMade makePictures(const std::string& dir) {
    const Image msaa = rendered(true);
    const Image single = rendered(false);
    int left = 0;
    int top = 0;
    findEdge(single, left, top);
    // The gap between the two pieces black.
    Image crop = filled(2 * CROP * ENLARGE + GAP, CROP * ENLARGE, 0, 0, 0);
    paste(crop, msaa, left, top, 0);
    paste(crop, single, left, top, CROP * ENLARGE + GAP);

    const bool written = writePng(msaa, dir + "/offscreen-msaa.png") &&
                         writePng(single, dir + "/offscreen-single.png") &&
                         writePng(crop, dir + "/edge-crop.png");
    return written ? PicturesMade::Written : PicturesMade::NotWritten;
}

}  // namespace

const PictureTool PICTURE_TOOL = {"aacube-offscreen-pictures", 64, 64, makePictures};
