#include "reference_image.h"

#include "gl_image.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <algorithm>

using namespace ext;

namespace {

// A single-sample colour and depth target; deleted with its scope.
class LargeTarget {
  public:
    LargeTarget(int width, int height) : width_(width), height_(height) {
        // Only this target's errors count; a bound, since some GL report an error for ever.
        for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        // The pass's own depth format.
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbuffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbuffers_[1]);
        // Out of memory shows as an error, not always as an incomplete framebuffer.
        const bool noError = glGetError() == GL_NO_ERROR;
        complete_ = noError && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~LargeTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    LargeTarget(const LargeTarget&) = delete;
    LargeTarget& operator=(const LargeTarget&) = delete;

    bool complete() const { return complete_; }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    bool complete_ = false;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
};

}  // namespace

int scaleWithin(int wanted, int side, int limit) {
    if (side <= 0) {
        return 0;
    }
    return std::clamp(limit / side, 0, std::max(wanted, 0));
}

int referenceScale(int wanted) {
    GLint renderbufferLimit = 0;
    GLint viewportLimits[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimits);
    const int limit = std::min({renderbufferLimit, viewportLimits[0], viewportLimits[1]});
    const int side = std::max(RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    for (int scale = scaleWithin(wanted, side, limit); scale >= 1; --scale) {
        if (LargeTarget(RENDER_TARGET_WIDTH * scale, RENDER_TARGET_HEIGHT * scale).complete()) {
            return scale;
        }
    }
    return 0;
}

Image renderSupersampled(const SpinAngles& angles, int scale) {
    if (scale < 1) {
        return {};
    }
    LargeTarget target(RENDER_TARGET_WIDTH * scale, RENDER_TARGET_HEIGHT * scale);
    if (!target.complete()) {
        return {};
    }
    // As renderOffscreenPass draws, over the whole of the large target. The coverage rides in
    // alpha: the pass's white is cleared transparent here and every model fragment is opaque, so
    // a filter averages alpha into the share of each pixel that the model covers. Colour is
    // compared in RGB alone.
    useOffscreenCamera();
    target.bind();
    glViewport(0, 0, target.width(), target.height());
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSpinningModel(angles);

    Image large = framebufferImage(target.width(), target.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return large;
}

Reference renderReference(const SpinAngles& angles, int scale) {
    Reference reference;
    reference.image = boxFilter(renderSupersampled(angles, scale), scale);
    reference.edge = edgeMask(reference.image);
    return reference;
}

Image offscreenImage() {
    return textureImage(renderTexture, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
}
