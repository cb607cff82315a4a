#pragma once
// Completeness of a framebuffer object.

#include <GL/gl.h>

// Binds `framebuffer` to GL_FRAMEBUFFER (and leaves it bound), prints one completeness line and
// returns true exactly when the framebuffer is complete.
bool reportFramebufferStatus(GLuint framebuffer);
