#include "app/render_targets.h"

#include "app/gl_entry_points.h"
#include "app/state.h"
#include "fbodiag/framebuffer_report.h"
#include "fbodiag/framebuffer_status.h"
#include "platform/wgl.h"

using namespace ext;

namespace {

GLuint createMultisampleTexture(GLenum internalFormat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, msaaSampleCount, internalFormat,
                            RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT, GL_TRUE);
    return texture;
}

// samples < 0: single-sample storage.
GLuint createRenderbuffer(GLenum internalFormat, int samples) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples < 0) {
        glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, RENDER_TARGET_WIDTH,
                              RENDER_TARGET_HEIGHT);
    } else {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat,
                                         RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

void deleteTexture(GLuint& texture) {
    glDeleteTextures(1, &texture);
    texture = 0;
}

void deleteFramebuffer(GLuint& framebuffer) {
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
}

}  // namespace

void createRenderTargets() {
    glGenFramebuffers(1, &msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    if (hasMultisampleTextures) {
        msaaColorTexture = createMultisampleTexture(GL_RGB8);
        msaaDepthTexture = createMultisampleTexture(GL_DEPTH_COMPONENT);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               msaaColorTexture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE,
                               msaaDepthTexture, 0);
    } else {
        msaaColorRenderbuffer = createRenderbuffer(GL_RGB8, msaaSampleCount);
        msaaDepthRenderbuffer = createRenderbuffer(GL_DEPTH_COMPONENT, msaaSampleCount);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColorRenderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  msaaDepthRenderbuffer);
    }

    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    resolveDepthRenderbuffer = createRenderbuffer(GL_DEPTH_COMPONENT, -1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, renderTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              resolveDepthRenderbuffer);

    printFramebufferReport(msaaFramebuffer);
    reportFramebufferStatus(msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void releaseGlObjects() {
    // After the window is closed its context is gone; there is nothing left to delete then.
    if (!isContextCurrent()) {
        renderTexture = msaaColorTexture = msaaDepthTexture = 0;
        resolveFramebuffer = msaaFramebuffer = 0;
        resolveDepthRenderbuffer = msaaColorRenderbuffer = msaaDepthRenderbuffer = 0;
        return;
    }
    // Deleting name 0 is ignored, so both kinds of multisample target go the same way.
    deleteTexture(renderTexture);
    deleteTexture(msaaColorTexture);
    deleteTexture(msaaDepthTexture);
    if (hasFramebufferObjects) {
        deleteFramebuffer(resolveFramebuffer);
        deleteFramebuffer(msaaFramebuffer);
        glDeleteRenderbuffers(1, &resolveDepthRenderbuffer);
        glDeleteRenderbuffers(1, &msaaColorRenderbuffer);
        glDeleteRenderbuffers(1, &msaaDepthRenderbuffer);
        resolveDepthRenderbuffer = msaaColorRenderbuffer = msaaDepthRenderbuffer = 0;
    }
}
