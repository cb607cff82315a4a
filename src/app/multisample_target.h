#pragma once
// The multisample target's colour and depth images: made at a chosen kind and sample count, made
// again without the rest of the render targets, and the sample counts the driver offers for
// each kind.

#include <vector>

// What the multisample target's two images are: multisample textures or multisample
// renderbuffers.
enum class MultisampleKind { Textures, Renderbuffers };

// The kind start-up builds: textures where the driver has them (hasMultisampleTextures).
MultisampleKind startUpMultisampleKind();

// Makes a GL_RGB8 colour and a GL_DEPTH_COMPONENT depth image of `kind`, RENDER_TARGET_WIDTH x
// RENDER_TARGET_HEIGHT with `samples` samples a pixel asked, names them in msaaColorTexture and
// msaaDepthTexture or msaaColorRenderbuffer and msaaDepthRenderbuffer, and attaches them to the
// framebuffer bound to GL_FRAMEBUFFER. Sets msaaTargetUsesTextures, msaaTargetSampleCount, the
// count GL reports for the colour image, and msaaTargetSamplePositions. Needs
// hasFramebufferObjects, and hasMultisampleTextures for textures.
void attachMultisampleImages(MultisampleKind kind, int samples);

// Deletes msaaFramebuffer's images and attaches new ones of `kind` asking `samples` samples a
// pixel (msaaSampleCount becomes `samples`), leaving renderTexture and resolveFramebuffer as they
// are and the window's framebuffer bound. Returns msaaTargetSampleCount. Changes nothing and
// returns 0 where there is no msaaFramebuffer, where the driver lacks the kind, or where
// `samples` lies outside 1 to maxSampleCount(kind).
int rebuildMultisampleImages(MultisampleKind kind, int samples);

// The most samples a pixel that an image of `kind` can ask: for textures the smaller of
// GL_MAX_COLOR_TEXTURE_SAMPLES and GL_MAX_DEPTH_TEXTURE_SAMPLES, for renderbuffers
// GL_MAX_SAMPLES; 0 where the driver lacks framebuffer objects or the kind.
int maxSampleCount(MultisampleKind kind);

// The counts the driver offers for `kind`, ascending, each once: asking every count from 2 to
// maxSampleCount(kind) for a colour and a depth image of the target's size on a framebuffer of
// their own, the counts GL reports for the colour image where the framebuffer is complete and
// has at least 2 samples a pixel. Leaves the program's targets as they are and the window's
// framebuffer bound; empty where maxSampleCount(kind) is 0.
std::vector<int> offeredSampleCounts(MultisampleKind kind);
