/*
 * Reads a framebuffer or a texture level into a bottom-up Image and returns it turned over.
 */
#include "gl_image.h"

#include <cstddef>

namespace {

Image sized(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    return image;
}

}  // namespace

Image framebufferImage(int width, int height) {
    if (width < 1 || height < 1) {
        return {};
    }
    Image bottomUp = sized(width, height);
    // Packs the rows without gaps, as Image holds them; an alignment of 8 would add 4 bytes to
    // each row of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.rgba.data());
    return upsideDown(bottomUp);
}

Image textureImage(GLuint texture, int width, int height) {
    if (width < 1 || height < 1) {
        return {};
    }
    Image bottomUp = sized(width, height);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes the whole level whatever the buffer's size, so width and height must be the level's
    // own.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return upsideDown(bottomUp);
}
