#include "lens/lens_pick.h"

#include "scene/cube.h"
#include "shared/state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Vec3 = std::array<double, 3>;

constexpr double FIELD_OF_VIEW_DEGREES = 60.0;
constexpr double NEAR_PLANE = 1.0;
constexpr double FAR_PLANE = 1000.0;
// How far outside a face's square a point may lie and still count as on it: the rounding of the
// intersection, not a wider face.
constexpr double ON_FACE = 1e-9;

double radians(double degrees) {
    return degrees * 3.14159265358979323846 / 180.0;
}

Vec3 minus(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The inverse of glRotatef about X, then about Y: eye coordinates back to the cube's own.
Vec3 unturn(const Vec3& v, double angleX, double angleY) {
    const double cx = std::cos(radians(angleX));
    const double sx = std::sin(radians(angleX));
    const Vec3 aboutX = {v[0], v[1] * cx + v[2] * sx, -v[1] * sx + v[2] * cx};
    const double cy = std::cos(radians(angleY));
    const double sy = std::sin(radians(angleY));
    return {aboutX[0] * cy - aboutX[2] * sy, aboutX[1], aboutX[0] * sy + aboutX[2] * cy};
}

// glRotatef about Y, then about X: the cube's own coordinates to the eye's, but for the distance.
Vec3 turn(const Vec3& v, double angleX, double angleY) {
    const double cy = std::cos(radians(angleY));
    const double sy = std::sin(radians(angleY));
    const Vec3 aboutY = {v[0] * cy + v[2] * sy, v[1], -v[0] * sy + v[2] * cy};
    const double cx = std::cos(radians(angleX));
    const double sx = std::sin(radians(angleX));
    return {aboutY[0], aboutY[1] * cx - aboutY[2] * sx, aboutY[1] * sx + aboutY[2] * cx};
}

Vec3 position(const CubeVertex& v) {
    return {v.x, v.y, v.z};
}

int texelOf(double coordinate, int size) {
    return std::clamp(static_cast<int>(std::floor(coordinate * size)), 0, size - 1);
}

}  // namespace

std::optional<LensPick> pickTexel(const OrbitView& view, int x, int y) {
    if (view.width <= 0 || view.height <= 0 || x < 0 || y < 0 || x >= view.width ||
        y >= view.height) {
        return std::nullopt;
    }
    // The pixel's centre in normalised device coordinates; GL counts rows from the bottom.
    const double ndcX = 2.0 * (x + 0.5) / view.width - 1.0;
    const double ndcY = 2.0 * (view.height - y - 0.5) / view.height - 1.0;
    const double tanHalf = std::tan(radians(FIELD_OF_VIEW_DEGREES / 2));
    const double aspect = static_cast<double>(view.width) / view.height;
    // With an eye-space z of -1 the ray's parameter is the eye-space depth.
    const Vec3 eyeDirection = {ndcX * aspect * tanHalf, ndcY * tanHalf, -1.0};
    const Vec3 origin = unturn({0.0, 0.0, view.distance}, view.angleX, view.angleY);
    const Vec3 direction = unturn(eyeDirection, view.angleX, view.angleY);

    std::optional<LensPick> nearest;
    double nearestDepth = FAR_PLANE;
    for (int f = 0; f < CUBE_FACE_COUNT; ++f) {
        const CubeFace& face = CUBE_FACES[f];
        const Vec3 normal = {face.normal[0], face.normal[1], face.normal[2]};
        const double facing = dot(normal, direction);
        if (facing >= 0.0) {
            continue;  // turned away, or seen edge-on
        }
        // Corners 1, 2 and 4 of the quad span it; texture coordinates are affine across it.
        const CubeVertex& c1 = face.vertices[0];
        const CubeVertex& c2 = face.vertices[1];
        const CubeVertex& c4 = face.vertices[4];
        const double depth = dot(normal, minus(position(c1), origin)) / facing;
        if (depth < NEAR_PLANE || depth > nearestDepth) {
            continue;
        }
        const Vec3 hit = {origin[0] + depth * direction[0], origin[1] + depth * direction[1],
                          origin[2] + depth * direction[2]};
        const Vec3 across = minus(position(c2), position(c1));
        const Vec3 down = minus(position(c4), position(c1));
        const double a = dot(minus(hit, position(c1)), across) / dot(across, across);
        const double b = dot(minus(hit, position(c1)), down) / dot(down, down);
        if (a < -ON_FACE || a > 1.0 + ON_FACE || b < -ON_FACE || b > 1.0 + ON_FACE) {
            continue;
        }
        const double s = c1.s + a * (c2.s - c1.s) + b * (c4.s - c1.s);
        const double t = c1.t + a * (c2.t - c1.t) + b * (c4.t - c1.t);
        nearest = LensPick{f, texelOf(s, RENDER_TARGET_WIDTH), texelOf(t, RENDER_TARGET_HEIGHT)};
        nearestDepth = depth;
    }
    return nearest;
}

std::optional<std::array<double, 2>> windowPointOf(const OrbitView& view, double x, double y,
                                                   double z) {
    if (view.width <= 0 || view.height <= 0) {
        return std::nullopt;
    }
    const Vec3 turned = turn({x, y, z}, view.angleX, view.angleY);
    const double depth = view.distance - turned[2];
    if (depth < NEAR_PLANE) {
        return std::nullopt;
    }
    const double tanHalf = std::tan(radians(FIELD_OF_VIEW_DEGREES / 2));
    const double aspect = static_cast<double>(view.width) / view.height;
    const double ndcX = turned[0] / (depth * aspect * tanHalf);
    const double ndcY = turned[1] / (depth * tanHalf);
    return std::array<double, 2>{(ndcX + 1.0) * view.width / 2, (ndcY + 1.0) * view.height / 2};
}
