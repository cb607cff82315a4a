#pragma once
// 4 x 4 matrices in the GL's column-major order, built from their textbook definitions, so that a
// test can say where the GL should have put a point without asking the code under test.

#include <array>
#include <cmath>

using Matrix = std::array<double, 16>;  // element (row, column) at [column * 4 + row]
using Point = std::array<double, 3>;

constexpr double PI = 3.14159265358979323846;

inline Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
            }
        }
    }
    return m;
}

inline Matrix translation(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// Counter-clockwise by `degrees` seen from the positive end of the axis, as glRotate turns.
inline Matrix rotationX(double degrees) {
    const double r = degrees * PI / 180;
    return {1, 0, 0, 0, 0, std::cos(r), std::sin(r), 0, 0, -std::sin(r), std::cos(r),
            0, 0, 0, 0, 1};
}
inline Matrix rotationY(double degrees) {
    const double r = degrees * PI / 180;
    return {std::cos(r), 0, -std::sin(r), 0, 0, 1, 0, 0,
            std::sin(r), 0, std::cos(r),  0, 0, 0, 0, 1};
}
inline Matrix rotationZ(double degrees) {
    const double r = degrees * PI / 180;
    return {std::cos(r), std::sin(r), 0, 0, -std::sin(r), std::cos(r), 0, 0, 0, 0, 1, 0,
            0,           0,           0, 1};
}

// Symmetric perspective with a vertical field of view.
inline Matrix perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    const double f = 1 / std::tan(fovyDegrees * PI / 360);
    Matrix m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1;
    m[14] = 2 * zFar * zNear / (zNear - zFar);
    return m;
}

// Window coordinates (x, y from the bottom-left corner, in pixels) of a point under `transform`
// (projection times model-view) and a viewport of width x height at the origin.
inline std::array<double, 2> toWindow(const Matrix& transform, const Point& p, int width,
                                      int height) {
    double clip[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        clip[row] = transform[row] * p[0] + transform[4 + row] * p[1] + transform[8 + row] * p[2] +
                    transform[12 + row];
    }
    return {(clip[0] / clip[3] + 1) / 2 * width, (clip[1] / clip[3] + 1) / 2 * height};
}
