/*
 * Draws the cube into an offscreen multisample target, resolves that into a single-sample one,
 * reads the result back as an Image and deletes both targets. The Framing is applied after the
 * perspective projection, so it moves and scales the flat picture without changing the view of the
 * cube. framingInto goes the other way: from the nonzero-alpha pixels of a drawn picture it works
 * out the Framing that fits them into a box.
 */
#include "framed_cube.h"

#include "app/window.h"
#include "gl_image.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/gl.h>

#include <algorithm>

using namespace ext;

namespace {

constexpr int SAMPLES = 4;

struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

// A colour renderbuffer, and a depth one where there are samples to draw into.
Target makeTarget(int samples, int width, int height) {
    // Zero samples gives ordinary single-sample storage. The new framebuffer is still bound on
    // return, so the caller binds the one it means to use.
    Target target;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenRenderbuffers(1, &target.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
    if (samples > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return target;
}

void deleteTarget(Target& target) {
    glDeleteRenderbuffers(1, &target.colour);
    if (target.depth != 0) {
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteFramebuffers(1, &target.framebuffer);
}

}  // namespace

Image drawFramedCube(const Framing& framing, int width, int height, float distance,
                     const std::function<void()>& drawCube) {
    Target multisample = makeTarget(SAMPLES, width, height);
    Target resolved = makeTarget(0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, multisample.framebuffer);
    // Recorded while this framebuffer is bound but acted on only at the end, so that a failure
    // still passes through the unbinding and deletion.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    windowWidth = width;
    windowHeight = height;
    usePerspectiveProjection();
    glMatrixMode(GL_PROJECTION);
    GLfloat perspective[16];
    // GL multiplies on the right, so the projection is read back and reapplied last to get shift *
    // scale * perspective. The shift is multiplied by w and then divided by it, so it is the same
    // on the picture at every depth.
    glGetFloatv(GL_PROJECTION_MATRIX, perspective);
    glLoadIdentity();
    glTranslatef(framing.shiftX, framing.shiftY, 0.0f);
    glScalef(framing.scale, framing.scale, 1.0f);
    glMultMatrixf(perspective);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.0f, 0.0f, -distance);
    glRotatef(orbitAngleX, 1.0f, 0.0f, 0.0f);
    glRotatef(orbitAngleY, 0.0f, 1.0f, 0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCube();

    // glReadPixels cannot read a multisample framebuffer, so the blit resolves the samples first.
    // Both rectangles have the same size, as a resolve requires.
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

bool framingInto(const Image& drawn, const Framing& drawnWith, const Box& box, Framing& framing) {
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
    // Clip units: -1 to 1 across each side, y upwards; the outline as the identity framing would
    // have put it.
    const auto clipX = [width](float x) { return x * 2.0f / width - 1.0f; };
    const auto clipY = [height](float y) { return 1.0f - y * 2.0f / height; };
    // Both ends are inclusive, hence the + 1. In a picture 100 wide drawn with the identity
    // framing, columns 20 to 39 give a width of 0.4 and a middle of -0.4. A box with left 10 and
    // width 80 then gives scale 1.6 / 0.4 = 4, if the height allows it, and shiftX 0 + 0.4 * 4 =
    // 1.6.
    const float outlineWidth = (right + 1 - left) * 2.0f / width / drawnWith.scale;
    const float outlineHeight = (bottom + 1 - top) * 2.0f / height / drawnWith.scale;
    const float middleX = (clipX((left + right + 1) * 0.5f) - drawnWith.shiftX) / drawnWith.scale;
    const float middleY = (clipY((top + bottom + 1) * 0.5f) - drawnWith.shiftY) / drawnWith.scale;
    // The smaller ratio keeps the outline inside the box both ways. `drawnWith` is not read from
    // here on, so the same object may serve as `framing`.
    framing.scale = std::min(box.width * 2.0f / width / outlineWidth,
                             box.height * 2.0f / height / outlineHeight);
    framing.shiftX = clipX(box.left + box.width * 0.5f) - middleX * framing.scale;
    framing.shiftY = clipY(box.top + box.height * 0.5f) - middleY * framing.scale;
    return true;
}
