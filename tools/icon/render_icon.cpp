// aacube-icon DIR: renders the program's cube with the teapot on its faces, as the window shows
// it at start, on a transparent background, and writes DIR/aacube-N.png for every icon size N.
// The picture is drawn once, large and with 4 samples a pixel, and each size is an average of it.
#include "app/extensions.h"
#include "app/frame.h"
#include "app/gl_entry_points.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "scene/cube.h"
#include "gl_startup.h"
#include "x11_window.h"

#include <GL/glut.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

using namespace ext;

namespace {

// Every size divides it, so that each icon pixel averages a whole block of drawn ones.
constexpr int DRAWN = 768;
constexpr int SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// The moment of the spin the faces show; the teapot's spout and handle both show then.
constexpr double MOMENT_SECONDS = 3.0;
// The perspective of the window at start, a little milder: the whole cube stays in view.
constexpr float CAMERA_DISTANCE = 3.5f;
// The space left free on each side, a share of the picture's width.
constexpr float MARGIN = 0.03f;
constexpr int SAMPLES = 4;

struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

Target makeTarget(int samples) {
    Target target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, DRAWN, DRAWN);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
    if (samples > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, DRAWN,
                                         DRAWN);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return target;
}

void deleteTarget(Target& target) {
    glDeleteRenderbuffers(1, &target.colour);
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteFramebuffers(1, &target.framebuffer);
}

// Where the picture sits: the projection's x and y scaled, then shifted, in clip units.
struct Framing {
    float scale = 1.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
};

// The window pass's cube under the program's starting orbit, on a clear of zero opacity. What
// comes back is premultiplied: the resolve averages the edge samples with the clear's black.
// Returns the colour and, as a grey picture, the opacity.
bool drawCube(const Framing& framing, Screenshot& colour, Screenshot& opacity) {
    Target multisample = makeTarget(SAMPLES);
    Target resolved = makeTarget(0);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample.framebuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    windowWidth = DRAWN;
    windowHeight = DRAWN;
    usePerspectiveProjection();
    glMatrixMode(GL_PROJECTION);
    GLfloat perspective[16];
    glGetFloatv(GL_PROJECTION_MATRIX, perspective);
    glLoadIdentity();
    glTranslatef(framing.shiftX, framing.shiftY, 0.0f);
    glScalef(framing.scale, framing.scale, 1.0f);
    glMultMatrixf(perspective);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.0f, 0.0f, -CAMERA_DISTANCE);
    glRotatef(orbitAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitAngleY, 0.0f, 1.0f, 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawTexturedCube();

    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
    glBlitFramebuffer(0, 0, DRAWN, DRAWN, 0, 0, DRAWN, DRAWN, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.framebuffer);
    std::vector<unsigned char> rgba(static_cast<size_t>(DRAWN) * DRAWN * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, DRAWN, DRAWN, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    deleteTarget(multisample);
    deleteTarget(resolved);

    colour = Screenshot();
    opacity = Screenshot();
    colour.width = opacity.width = DRAWN;
    colour.height = opacity.height = DRAWN;
    // GL's rows run bottom up.
    for (int y = DRAWN - 1; y >= 0; --y) {
        for (int x = 0; x < DRAWN; ++x) {
            const unsigned char* p = &rgba[4 * (static_cast<size_t>(y) * DRAWN + x)];
            colour.rgb.insert(colour.rgb.end(), p, p + 3);
            opacity.rgb.insert(opacity.rgb.end(), 3, p[3]);
        }
    }
    return complete && glGetError() == GL_NO_ERROR;
}

// The framing that puts the drawn outline in the middle, its longer side filling all but MARGIN
// of the picture on each side. Returns false when nothing was drawn.
bool framingOf(const Screenshot& opacity, Framing& framing) {
    int left = DRAWN;
    int right = -1;
    int top = DRAWN;
    int bottom = -1;
    for (int y = 0; y < DRAWN; ++y) {
        for (int x = 0; x < DRAWN; ++x) {
            if (opacity.at(x, y)[0] != 0) {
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
    // Clip units: -1 to 1 across, y upwards.
    const float unit = 2.0f / DRAWN;
    const float width = (right + 1 - left) * unit;
    const float height = (bottom + 1 - top) * unit;
    const float middleX = (left + right + 1) * 0.5f * unit - 1.0f;
    const float middleY = 1.0f - (top + bottom + 1) * 0.5f * unit;
    framing.scale = 2.0f * (1.0f - MARGIN) / std::max(width, height);
    framing.shiftX = -middleX * framing.scale;
    framing.shiftY = -middleY * framing.scale;
    return true;
}

// The averaged premultiplied colour divided by the averaged opacity, with that opacity.
Screenshot icon(const Screenshot& colour, const Screenshot& opacity, int size) {
    Screenshot image = reduced(colour, DRAWN / size);
    const Screenshot alpha = reduced(opacity, DRAWN / size);
    image.alpha.resize(static_cast<size_t>(size) * size);
    for (size_t i = 0; i < image.alpha.size(); ++i) {
        const int a = alpha.rgb[3 * i];
        image.alpha[i] = static_cast<unsigned char>(a);
        for (int c = 0; c < 3; ++c) {
            unsigned char& value = image.rgb[3 * i + c];
            value =
                a == 0 ? 0 : static_cast<unsigned char>(std::min(255, (value * 255 + a / 2) / a));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: aacube-icon DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    if (!startUpWithRenderTargets("aacube-icon", 64, 64)) {
        return 1;
    }
    renderOffscreenPass(spinAngles(MOMENT_SECONDS));
    Screenshot colour;
    Screenshot opacity;
    Framing framing;
    // Once to see where the outline falls, once framed.
    if (!drawCube(framing, colour, opacity) || !framingOf(opacity, framing) ||
        !drawCube(framing, colour, opacity)) {
        std::cerr << "aacube-icon: drawing the cube failed\n";
        return 1;
    }
    bool written = true;
    for (int size : SIZES) {
        written = written && writePng(icon(colour, opacity, size),
                                      dir + "/aacube-" + std::to_string(size) + ".png");
    }
    releaseGlObjects();
    if (!written) {
        std::cerr << "aacube-icon: cannot write into " << dir << "\n";
        return 1;
    }
    return 0;
}
