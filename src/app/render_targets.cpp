#include "app/render_targets.h"

#include "app/multisample_target.h"
#include "fbodiag/framebuffer_report.h"
#include "fbodiag/framebuffer_status.h"
#include "platform/wgl.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

using namespace ext;

namespace {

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
    attachMultisampleImages(startUpMultisampleKind(), msaaSampleCount);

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
    for (GLuint* program : {&lensProgram, &lensMarksProgram}) {
        if (live && *program != 0) {
            glDeleteProgram(*program);
        }
        *program = 0;
    }
    if (live && resolveProgram != 0) {
        glDeleteProgram(resolveProgram);
    }
    resolveProgram = 0;
}
