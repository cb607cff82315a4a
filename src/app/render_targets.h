#pragma once
// The offscreen render targets: a multisample framebuffer and the single-sample framebuffer around
// renderTexture that it resolves into.

// Builds msaaFramebuffer with msaaSampleCount samples a pixel asked, from multisample textures
// where the driver has them (hasMultisampleTextures), else from multisample renderbuffers (see
// app/multisample_target.h), and resolveFramebuffer around renderTexture; prints the multisample
// framebuffer's attachment report and completeness line; leaves the window's framebuffer bound.
// Needs hasFramebufferObjects and renderTexture.
void createRenderTargets();
// Deletes every GL object of the program and sets each name to 0. With no GL context current (the
// window has been closed) it only resets the names. Registered with atexit.
void releaseGlObjects();
