/*
 * Asks GL whether a framebuffer object can be rendered to, prints the answer as a sentence and
 * returns it as a bool. The framebuffer stays bound afterwards, so a caller that wants another one
 * must rebind it.
 */
#include "fbodiag/framebuffer_status.h"

#include "shared/gl_entry_points.h"

#include <iostream>

using namespace ext;

namespace {

const char* statusMessage(GLenum status) {
    switch (status) {
        case GL_FRAMEBUFFER_COMPLETE:
            return "Framebuffer complete.";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            return "[ERROR] Framebuffer incomplete: Attachment is NOT complete.";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "[ERROR] Framebuffer incomplete: No image is attached to FBO.";
        case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
            return "[ERROR] Framebuffer incomplete: Draw buffer.";
        case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
            return "[ERROR] Framebuffer incomplete: Read buffer.";
        case GL_FRAMEBUFFER_UNSUPPORTED:
            return "[ERROR] Framebuffer incomplete: Unsupported by FBO implementation.";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
            return "[ERROR] Framebuffer incomplete: Multisample.";
        // Also catches 0, which glCheckFramebufferStatus returns when the check itself raises an
        // error.
        default:
            return "[ERROR] Framebuffer incomplete: Unknown error.";
    }
}

}  // namespace

bool reportFramebufferStatus(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Completeness depends on the attachments as they are now, so a change to them calls for a new
    // check.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    std::cout << statusMessage(status) << std::endl;
    return status == GL_FRAMEBUFFER_COMPLETE;
}
