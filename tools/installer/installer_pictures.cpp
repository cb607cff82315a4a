// aacube-installer-pictures DIR: the Windows installer's pictures, drawn by the program's own
// window pass: the cube with the teapot on its faces under the starting orbit, on the window's
// black, framed into a box of each picture:
//   DIR/installer-welcome.bmp   164 x 314, beside the welcome and finish pages
//   DIR/installer-header.bmp    150 x 57, at the right of the other pages' header
// Each is drawn SUPERSAMPLE times larger with 4 samples a pixel, and averaged down.
#include "app/extensions.h"
#include "app/frame.h"
#include "app/gl_entry_points.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "bmp_file.h"
#include "scene/cube.h"
#include "gl_image.h"
#include "gl_startup.h"

#include <GL/glut.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

using namespace ext;

namespace {

constexpr int SUPERSAMPLE = 4;
constexpr int SAMPLES = 4;
// The moment of the spin the faces show, as on the icon: spout and handle both in view.
constexpr double MOMENT_SECONDS = 3.0;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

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

// The window projection's x and y scaled, then shifted, in clip units.
struct Framing {
    float scale = 1.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};

struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

Target makeTarget(int samples, int width, int height) {
    Target target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return target;
}

void deleteTarget(Target& target) {
    glDeleteRenderbuffers(1, &target.colour);
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteFramebuffers(1, &target.framebuffer);
}

// onDisplay's window pass at width x height, framed, without the overlays: the cube under the
// starting orbit on a clear of black with zero opacity, so that the opacity read back is the
// cube's coverage. Returns nothing (0 x 0) when the GL fails.
Image drawCube(const Framing& framing, int width, int height) {
    Target multisample = makeTarget(SAMPLES, width, height);
    Target resolved = makeTarget(0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample.framebuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    windowWidth = width;
    windowHeight = height;
    usePerspectiveProjection();
    glMatrixMode(GL_PROJECTION);
    GLfloat perspective[16];
    glGetFloatv(GL_PROJECTION_MATRIX, perspective);
    glLoadIdentity();
    glTranslatef(framing.shiftX, framing.shiftY, 0.0f);
    glScalef(framing.scale, framing.scale, 1.0f);
    glMultMatrixf(perspective);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.0f, 0.0f, -orbitDistance);
    glRotatef(orbitAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitAngleY, 0.0f, 1.0f, 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawTexturedCube();

    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.framebuffer);
    Image image = framebufferImage(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteTarget(multisample);
    deleteTarget(resolved);
    if (!complete || glGetError() != GL_NO_ERROR) {
        return {};
    }
    return image;
}

// The framing that puts the drawn outline (any opacity) in the middle of `box`, as large as the
// box allows, all in pixels of the picture. False when nothing was drawn.
bool framingInto(const Image& drawn, const Box& box, Framing& framing) {
    const int width = drawn.width;
    const int height = drawn.height;
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (drawn.at(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return false;
    }
    // Clip units: -1 to 1 across each side, y upwards.
    const auto clipX = [width](float x) { return x * 2.0f / width - 1.0f; };
    const auto clipY = [height](float y) { return 1.0f - y * 2.0f / height; };
    const float outlineWidth = (right + 1 - left) * 2.0f / width;
    const float outlineHeight = (bottom + 1 - top) * 2.0f / height;
    framing.scale = std::min(box.width * 2.0f / width / outlineWidth,
                             box.height * 2.0f / height / outlineHeight);
    const float middleX = clipX((left + right + 1) * 0.5f);
    const float middleY = clipY((top + bottom + 1) * 0.5f);
    framing.shiftX = clipX(box.left + box.width * 0.5f) - middleX * framing.scale;
    framing.shiftY = clipY(box.top + box.height * 0.5f) - middleY * framing.scale;
    return true;
}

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
    Framing framing;
    // Once to see where the outline falls, once framed.
    Image drawn = drawCube(framing, width, height);
    if (!isWellFormed(drawn) || !framingInto(drawn, box, framing)) {
        std::cerr << "aacube-installer-pictures: drawing the cube failed\n";
        return false;
    }
    drawn = drawCube(framing, width, height);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: aacube-installer-pictures DIR\n";
        return 2;
    }
    if (!startUpWithRenderTargets("aacube-installer-pictures", 64, 64)) {
        return 1;
    }
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    bool made = true;
    for (const Picture& picture : PICTURES) {
        made = makePicture(picture, argv[1]) && made;
    }
    releaseGlObjects();
    return made ? 0 : 1;
}
