/*
 * Prints what is attached to a framebuffer object by asking GL rather than trusting the program's
 * own records. printFramebufferReport binds the framebuffer and walks its attachment points; for
 * each one in use, the type GL reports selects the texture or the renderbuffer description. Both
 * descriptions bind the object, query it and end in the same text format. Bindings are reset to 0
 * afterwards, not restored, so callers must bind again what they need.
 */
#include "fbodiag/framebuffer_report.h"

#include "fbodiag/internal_format_name.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <iostream>
#include <sstream>

using namespace ext;

namespace {

// Yields text such as "256x256, GL_RGB8, MSAA(4)".
std::string describeAttachment(GLint width, GLint height, GLint format, GLint samples) {
    std::ostringstream text;
    text << width << "x" << height << ", " << internalFormatName(static_cast<GLenum>(format))
         << ", MSAA(" << samples << ")";
    return text.str();
}

// Works on whichever framebuffer is bound to GL_FRAMEBUFFER, so the caller binds it first.
void reportAttachmentPoint(GLenum point, const std::string& label) {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // An empty point prints nothing. GL_NONE is also the starting value, so a query that fails
    // without writing counts as empty too.
    if (type == GL_NONE) {
        return;
    }
    // Asked only now, because an attachment point without an image has no object name worth
    // querying.
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    std::cout << label;
    if (type == GL_TEXTURE) {
        std::cout << "GL_TEXTURE, " << describeTextureAttachment(static_cast<GLuint>(name))
                  << std::endl;
    } else if (type == GL_RENDERBUFFER) {
        std::cout << "GL_RENDERBUFFER, "
                  << describeRenderbufferAttachment(static_cast<GLuint>(name)) << std::endl;
    }
}

}  // namespace

void printFramebufferReport(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::cout << "\n===== FBO STATUS =====\n";

    GLint colorAttachmentCount = 0;
    // The limits start at 0, so if this query fails the loop below visits no colour attachment.
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &colorAttachmentCount);
    std::cout << "Max Number of Color Buffer Attachment Points: " << colorAttachmentCount
              << std::endl;
    GLint sampleCount = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &sampleCount);
    std::cout << "Max Number of Samples for MSAA: " << sampleCount << std::endl;

    for (GLint i = 0; i < colorAttachmentCount; ++i) {
        // The colour attachment enumerants are consecutive, so point i is GL_COLOR_ATTACHMENT0 +
        // i.
        reportAttachmentPoint(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i),
                              "Color Attachment " + std::to_string(i) + ": ");
    }
    reportAttachmentPoint(GL_DEPTH_ATTACHMENT, "Depth Attachment: ");
    reportAttachmentPoint(GL_STENCIL_ATTACHMENT, "Stencil Attachment: ");
    std::cout << std::endl;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::string describeTextureAttachment(GLuint texture) {
    // A name counts as a texture only once it has been bound for the first time; one merely
    // generated is turned away here as well.
    if (glIsTexture(texture) == GL_FALSE) {
        return "Not texture object";
    }
    // The report serves the multisample target, whose textures are multisample ones exactly when
    // multisample textures are in use.
    const GLenum target = msaaTargetUsesTextures ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    // The level queries read the texture bound to this target on the active unit. A texture keeps
    // the target it was first bound to, so `texture` must be of the kind chosen above.
    glBindTexture(target, texture);
    GLint width = 0;
    GLint height = 0;
    GLint format = 0;
    GLint samples = 0;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // Asked for multisample textures alone; an ordinary texture is reported with the initial
    // value, as MSAA(0).
    if (target == GL_TEXTURE_2D_MULTISAMPLE) {
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_SAMPLES, &samples);
    }
    glBindTexture(target, 0);
    return describeAttachment(width, height, format, samples);
}

std::string describeRenderbufferAttachment(GLuint renderbuffer) {
    if (glIsRenderbuffer(renderbuffer) == GL_FALSE) {
        return "Not Renderbuffer object";
    }
    // These queries take a target, not a name, so the renderbuffer has to be bound first. Its
    // sample count needs no special case: single-sample storage reports 0.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint width = 0;
    GLint height = 0;
    GLint format = 0;
    GLint samples = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return describeAttachment(width, height, format, samples);
}
