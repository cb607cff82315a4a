#include "app/render_targets.h"

#include "fbodiag/framebuffer_report.h"
#include "fbodiag/framebuffer_status.h"
#include "platform/wgl.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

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

GLuint createMultisampleRenderbuffer(GLenum internalFormat) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSampleCount, internalFormat,
                                     RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

GLuint createDepthRenderbuffer() {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, RENDER_TARGET_WIDTH,
                          RENDER_TARGET_HEIGHT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

}  // namespace

void createRenderTargets() {
    glGenFramebuffers(1, &msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    msaaTargetUsesTextures = hasMultisampleTextures;
    // The driver may round the count asked for up; what is shown is what it gave.
    GLint samples = 0;
    if (msaaTargetUsesTextures) {
        msaaColorTexture = createMultisampleTexture(GL_RGB8);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &samples);
        msaaDepthTexture = createMultisampleTexture(GL_DEPTH_COMPONENT);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               msaaColorTexture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE,
                               msaaDepthTexture, 0);
    } else {
        msaaColorRenderbuffer = createMultisampleRenderbuffer(GL_RGB8);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColorRenderbuffer);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        msaaDepthRenderbuffer = createMultisampleRenderbuffer(GL_DEPTH_COMPONENT);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColorRenderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  msaaDepthRenderbuffer);
    }

    msaaTargetSampleCount = samples;

    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    resolveDepthRenderbuffer = createDepthRenderbuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, renderTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              resolveDepthRenderbuffer);

    printFramebufferReport(msaaFramebuffer);
    reportFramebufferStatus(msaaFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void releaseGlObjects() {
    // After the window is closed its context is gone, and its objects with it: then only the
    // names are reset. Without framebuffer objects no framebuffer entry point is called, since
    // it may be missing.
    const bool live = isContextCurrent();
    const bool liveFramebuffers = live && hasFramebufferObjects;
    auto release = [](GLuint& name, bool deleteIt, auto deleteNames) {
        if (deleteIt) {
            deleteNames(1, &name);
        }
        name = 0;
    };
    // Deleting name 0 is ignored, so both kinds of multisample target go the same way.
    release(renderTexture, live, glDeleteTextures);
    release(msaaColorTexture, live, glDeleteTextures);
    release(msaaDepthTexture, live, glDeleteTextures);
    release(resolveFramebuffer, liveFramebuffers, glDeleteFramebuffers);
    release(msaaFramebuffer, liveFramebuffers, glDeleteFramebuffers);
    release(resolveDepthRenderbuffer, liveFramebuffers, glDeleteRenderbuffers);
    release(msaaColorRenderbuffer, liveFramebuffers, glDeleteRenderbuffers);
    release(msaaDepthRenderbuffer, liveFramebuffers, glDeleteRenderbuffers);
    // The lens's, made only if it was shown, and only with framebuffer objects and shaders: a
    // run that never showed it deletes exactly what it did before the lens existed.
    release(lensReadoutFramebuffer, liveFramebuffers && lensReadoutFramebuffer != 0,
            glDeleteFramebuffers);
    release(lensReadoutRenderbuffer, liveFramebuffers && lensReadoutRenderbuffer != 0,
            glDeleteRenderbuffers);
    if (live && lensProgram != 0) {
        glDeleteProgram(lensProgram);
    }
    lensProgram = 0;
    if (live && resolveProgram != 0) {
        glDeleteProgram(resolveProgram);
    }
    resolveProgram = 0;
}
