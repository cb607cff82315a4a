#pragma once
// Small helpers for tests that read GL state and pixels back.

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstddef>
#include <vector>

inline GLint glInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

inline std::array<GLfloat, 4> glFloat4(GLenum name) {
    std::array<GLfloat, 4> value{};
    glGetFloatv(name, value.data());
    return value;
}

// Window coordinates of a point under the current matrices and viewport.
inline std::array<GLdouble, 3> projectToWindow(GLdouble x, GLdouble y, GLdouble z) {
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::array<GLdouble, 3> window{};
    gluProject(x, y, z, model, projection, viewport, &window[0], &window[1], &window[2]);
    return window;
}

// RGBA bytes of the current read buffer, bottom row first.
inline std::vector<unsigned char> readPixels(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
