#pragma once
// OpenGL names of internal-format enumerants.

#include <GL/gl.h>

#include <string>

// The enumerant's own name ("GL_RGB8"), or "Unknown Format(0x...)" with the value in lower-case
// hexadecimal for a format the table does not hold.
std::string internalFormatName(GLenum format);
