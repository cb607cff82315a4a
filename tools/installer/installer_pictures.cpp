// aacube-installer-pictures DIR: the Windows installer's pictures, drawn by the program's own
// window pass: the cube with the teapot on its faces under the starting orbit, on the window's
// black, framed into a box of each picture:
//   DIR/installer-welcome.bmp   164 x 314, beside the welcome and finish pages
//   DIR/installer-header.bmp    150 x 57, at the right of the other pages' header
// Each is drawn SUPERSAMPLE times larger with 4 samples a pixel, and averaged down.
#include "app/extensions.h"
#include "app/frame.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "bmp_file.h"
#include "framed_cube.h"
#include "gl_image.h"
#include "picture_tool.h"
#include "scene/cube.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/glut.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

using namespace ext;

namespace {

constexpr int SUPERSAMPLE = 4;
// The moment of the spin the faces show, as on the icon: spout and handle both in view.
constexpr double MOMENT_SECONDS = 3.0;

struct Picture {
    const char* name;
    int width;
    int height;
    Box cube;  // where the cube's outline goes, in the picture's pixels
};

// NSIS's MUI page sizes: the side picture of the welcome and finish pages, and the header's.
const Picture PICTURES[] = {
    {"installer-welcome.bmp", 164, 314, {22, 80, 120, 120}},
    {"installer-header.bmp", 150, 57, {4, 4, 142, 49}},
};

// The picture in its own size: the colour over the window's black is the colour read back, since
// black adds nothing; each pixel averages a SUPERSAMPLE x SUPERSAMPLE block. The bitmap leaves
// the opacity out.
Image finished(const Image& drawn) {
    return boxFilter(drawn, SUPERSAMPLE);
}

bool makePicture(const Picture& picture, const std::string& dir) {
    const int width = picture.width * SUPERSAMPLE;
    const int height = picture.height * SUPERSAMPLE;
    const Box box = {picture.cube.left * SUPERSAMPLE, picture.cube.top * SUPERSAMPLE,
                     picture.cube.width * SUPERSAMPLE, picture.cube.height * SUPERSAMPLE};
    const Framing first;
    Framing framing;
    // Once to see where the outline falls, once framed.
    Image drawn = drawFramedCube(first, width, height, orbitDistance, drawTexturedCube);
    if (!isWellFormed(drawn) || !framingInto(drawn, first, box, framing)) {
        std::cerr << "aacube-installer-pictures: drawing the cube failed\n";
        return false;
    }
    drawn = drawFramedCube(framing, width, height, orbitDistance, drawTexturedCube);
    if (!isWellFormed(drawn)) {
        std::cerr << "aacube-installer-pictures: drawing the cube failed\n";
        return false;
    }
    const Image image = finished(drawn);
    const std::string path = dir + "/" + picture.name;
    if (!writeBmpFile(image, path)) {
        std::cerr << "aacube-installer-pictures: cannot write " << path << "\n";
        return false;
    }
    return true;
}

PicturesMade makePictures(const std::string& dir) {
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    bool made = true;
    for (const Picture& picture : PICTURES) {
        made = makePicture(picture, dir) && made;
    }
    return made ? PicturesMade::Written : PicturesMade::Failed;
}

}  // namespace

const PictureTool PICTURE_TOOL = {"aacube-installer-pictures", 64, 64, makePictures};
