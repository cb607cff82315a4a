#pragma once
// A readable report of a framebuffer object's attachments.

#include <GL/gl.h>

#include <string>

// Prints the colour-attachment and sample limits and one line per attachment point that holds an
// image. Binds `framebuffer` for the queries and leaves GL_FRAMEBUFFER bound to 0.
void printFramebufferReport(GLuint framebuffer);
// "WxH, FORMAT, MSAA(N)" of a texture, inspected on GL_TEXTURE_2D_MULTISAMPLE when multisample
// textures are in use and on GL_TEXTURE_2D otherwise; "Not texture object" for another name.
std::string describeTextureAttachment(GLuint texture);
// "WxH, FORMAT, MSAA(N)" of a renderbuffer; "Not Renderbuffer object" for another name.
std::string describeRenderbufferAttachment(GLuint renderbuffer);
