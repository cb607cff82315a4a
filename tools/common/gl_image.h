#pragma once
// Pictures read back from the GL, turned top row first (image.h). Need a current context and the
// program's entry points.

#include "image.h"

#include <GL/gl.h>

// The width x height pixels at the origin of the bound read framebuffer, as GL_RGBA bytes.
Image framebufferImage(int width, int height);

// Level 0 of the 2D texture, width x height texels, as GL_RGBA bytes. Leaves no texture bound.
Image textureImage(GLuint texture, int width, int height);
