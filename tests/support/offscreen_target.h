#pragma once
// A single-sample RGBA8 framebuffer with depth and stencil for tests that draw and read pixels
// back. Needs the framebuffer-object entry points loaded.

#include "shared/gl_entry_points.h"
#include "support/gl_test_util.h"

#include <vector>

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height) : width_(width), height_(height) {
        ext::glGenFramebuffers(1, &framebuffer_);
        ext::glGenRenderbuffers(2, renderbuffers_);
        ext::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        ext::glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        ext::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        ext::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        ext::glBindRenderbuffer(GL_RENDERBUFFER, 0);
        ext::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        ext::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       renderbuffers_[0]);
        ext::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       renderbuffers_[1]);
        bind();
    }
    ~OffscreenTarget() {
        ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ext::glDeleteFramebuffers(1, &framebuffer_);
        ext::glDeleteRenderbuffers(2, renderbuffers_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds the target and sets the viewport to cover it.
    void bind() const {
        ext::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, width_, height_);
    }
    // RGBA bytes, bottom row first.
    std::vector<unsigned char> pixels() const {
        bind();
        return readPixels(width_, height_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {0, 0};
};
