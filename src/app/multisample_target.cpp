/*
 * Makes, replaces and probes the colour and depth images of a multisample framebuffer. Both the
 * program's own target and the probe for offered counts build their images through
 * attachNewImages, which attaches them to whatever framebuffer is bound to GL_FRAMEBUFFER, so
 * callers bind first. What GL granted is then published in shared state for the drawing code. The
 * calls need a current GL context, and the extension flags must be set before them, since they
 * decide which GL entry points may be used.
 */
#include "app/multisample_target.h"

#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <algorithm>

using namespace ext;

namespace {

// Returns with the texture still bound, which attachNewImages relies on to query it. GL_TRUE asks
// for fixed sample locations, the same in every pixel; colour and depth must agree on this for the
// framebuffer to be complete.
GLuint createMultisampleTexture(GLenum internalFormat, int samples) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, internalFormat, RENDER_TARGET_WIDTH,
                            RENDER_TARGET_HEIGHT, GL_TRUE);
    return texture;
}

// Unlike the texture version this unbinds its image, so the caller binds it again to query it.
GLuint createMultisampleRenderbuffer(GLenum internalFormat, int samples) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, RENDER_TARGET_WIDTH,
                                     RENDER_TARGET_HEIGHT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

// A colour and a depth image of one kind, and the samples a pixel GL gave the colour one.
struct Images {
    GLuint colour = 0;
    GLuint depth = 0;
    int samples = 0;
};

// The driver may round the count asked for up: the count kept is the one GL reports.
Images attachNewImages(MultisampleKind kind, int samples) {
    Images images;
    GLint given = 0;
    if (kind == MultisampleKind::Textures) {
        images.colour = createMultisampleTexture(GL_RGB8, samples);
        // Asked before the depth texture is made, because making that one takes over the binding
        // and the query would then describe depth instead of colour.
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &given);
        images.depth = createMultisampleTexture(GL_DEPTH_COMPONENT, samples);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               images.colour, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE,
                               images.depth, 0);
    } else {
        images.colour = createMultisampleRenderbuffer(GL_RGB8, samples);
        glBindRenderbuffer(GL_RENDERBUFFER, images.colour);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        images.depth = createMultisampleRenderbuffer(GL_DEPTH_COMPONENT, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  images.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  images.depth);
    }
    // Stays 0 if GL refused the query, and offeredSampleCounts then passes the count over.
    images.samples = given;
    return images;
}

// The caller's names are set to 0, so a second call on them deletes nothing and no stale name is
// left in the shared state.
void deleteImages(MultisampleKind kind, GLuint& colour, GLuint& depth) {
    const GLuint names[] = {colour, depth};
    if (kind == MultisampleKind::Textures) {
        glDeleteTextures(2, names);
    } else {
        glDeleteRenderbuffers(2, names);
    }
    colour = 0;
    depth = 0;
}

GLint glInteger(GLenum name) {
    // Keeps 0 if GL does not know the name, which maxSampleCount's callers take as no support.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

MultisampleKind startUpMultisampleKind() {
    return hasMultisampleTextures ? MultisampleKind::Textures : MultisampleKind::Renderbuffers;
}

// Writes only the names of the chosen kind. The other pair, and any earlier images of this kind,
// must already be deleted, as rebuildMultisampleImages does, or their names are overwritten or
// left standing.
void attachMultisampleImages(MultisampleKind kind, int samples) {
    const Images images = attachNewImages(kind, samples);
    msaaTargetUsesTextures = kind == MultisampleKind::Textures;
    if (msaaTargetUsesTextures) {
        msaaColorTexture = images.colour;
        msaaDepthTexture = images.depth;
    } else {
        msaaColorRenderbuffer = images.colour;
        msaaDepthRenderbuffer = images.depth;
    }
    msaaTargetSampleCount = images.samples;
    // Asked here, once a target: the lens, the shader resolve and the true centroid all read them.
    msaaTargetSamplePositions.clear();
    // glGetMultisamplefv comes with the multisample-texture extension, so without it the list
    // stays empty, even for renderbuffers. It describes the framebuffer now bound, which is why
    // the new images are attached first.
    if (hasMultisampleTextures) {
        for (int i = 0; i < msaaTargetSampleCount; ++i) {
            // The pixel's centre, which stands if GL writes nothing.
            GLfloat at[2] = {0.5f, 0.5f};
            glGetMultisamplefv(GL_SAMPLE_POSITION, static_cast<GLuint>(i), at);
            msaaTargetSamplePositions.push_back({at[0], at[1]});
        }
    }
}

int rebuildMultisampleImages(MultisampleKind kind, int samples) {
    // Everything is checked before the first deletion, so a refused request leaves the old target
    // whole. Where the kind is lacking, the maximum is 0 and no count passes.
    if (msaaFramebuffer == 0 || samples < 1 || samples > maxSampleCount(kind)) {
        return 0;
    }
    // Deleted while their framebuffer is bound, the images are detached at once. Deleting name 0
    // is ignored, so whichever kind the target had goes.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    deleteImages(MultisampleKind::Textures, msaaColorTexture, msaaDepthTexture);
    deleteImages(MultisampleKind::Renderbuffers, msaaColorRenderbuffer, msaaDepthRenderbuffer);
    // The count asked and the count given are kept apart: asking 3 of a driver that rounds up to 4
    // leaves 3 here and 4 in msaaTargetSampleCount, which is returned.
    msaaSampleCount = samples;
    attachMultisampleImages(kind, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return msaaTargetSampleCount;
}

int maxSampleCount(MultisampleKind kind) {
    if (!hasFramebufferObjects) {
        return 0;
    }
    if (kind == MultisampleKind::Renderbuffers) {
        return glInteger(GL_MAX_SAMPLES);
    }
    if (!hasMultisampleTextures) {
        return 0;
    }
    // Colour and depth are made with the same count, so the smaller limit holds: 8 for colour and
    // 4 for depth give 4.
    return std::min(glInteger(GL_MAX_COLOR_TEXTURE_SAMPLES),
                    glInteger(GL_MAX_DEPTH_TEXTURE_SAMPLES));
}

std::vector<int> offeredSampleCounts(MultisampleKind kind) {
    std::vector<int> counts;
    const int most = maxSampleCount(kind);
    // A maximum of 1 also gives an empty list, and returning here means no framebuffer is made.
    if (most < 2) {
        return counts;
    }
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Several requests can end in one count: with a maximum of 8 and a driver that grants only 4
    // and 8, asking 2 to 4 reports 4, asking 5 to 8 reports 8, and the list is 4, 8.
    for (int asked = 2; asked <= most; ++asked) {
        Images images = attachNewImages(kind, asked);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete && images.samples >= 2 &&
            std::find(counts.begin(), counts.end(), images.samples) == counts.end()) {
            counts.push_back(images.samples);
        }
        // Runs whether or not the count was kept; with the framebuffer still bound the images are
        // detached too, so the next round starts from an empty one.
        deleteImages(kind, images.colour, images.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    std::sort(counts.begin(), counts.end());
    return counts;
}
