#include "lens/lens_orientation.h"

#include "scene/cube.h"
#include "shared/state.h"

#include <array>
#include <cmath>

namespace {

using Vec3 = std::array<double, 3>;

// Below this share of a pixel per texel squared the face is as good as edge-on.
constexpr double EDGE_ON = 1e-9;

Vec3 position(const CubeVertex& v) {
    return {v.x, v.y, v.z};
}

// The point of the face at texture coordinate (s, t). The quad's corners 1, 2 and 4 span it and
// the texture coordinates are affine across it, so (s, t) gives the steps along its two edges.
std::optional<Vec3> pointAt(const CubeFace& face, double s, double t) {
    const CubeVertex& c1 = face.vertices[0];
    const CubeVertex& c2 = face.vertices[1];
    const CubeVertex& c4 = face.vertices[4];
    const double sa = c2.s - c1.s, sb = c4.s - c1.s;
    const double ta = c2.t - c1.t, tb = c4.t - c1.t;
    const double det = sa * tb - sb * ta;
    if (det == 0.0) {
        return std::nullopt;
    }
    const double a = ((s - c1.s) * tb - sb * (t - c1.t)) / det;
    const double b = (sa * (t - c1.t) - (s - c1.s) * ta) / det;
    const Vec3 p1 = position(c1), p2 = position(c2), p4 = position(c4);
    Vec3 p{};
    for (size_t i = 0; i < 3; ++i) {
        p[i] = p1[i] + a * (p2[i] - p1[i]) + b * (p4[i] - p1[i]);
    }
    return p;
}

std::optional<std::array<double, 2>> onWindow(const OrbitView& view, const CubeFace& face, double s,
                                              double t) {
    const std::optional<Vec3> p = pointAt(face, s, t);
    if (!p) {
        return std::nullopt;
    }
    return windowPointOf(view, (*p)[0], (*p)[1], (*p)[2]);
}

LensDirection unit(double x, double y) {
    const double length = std::hypot(x, y);
    return {x / length, y / length};
}

}  // namespace

std::optional<LensAxes> lensAxes(const OrbitView& view, int face, int texelX, int texelY) {
    if (face < 0 || face >= CUBE_FACE_COUNT) {
        return std::nullopt;
    }
    const CubeFace& f = CUBE_FACES[face];
    const double s = (texelX + 0.5) / RENDER_TARGET_WIDTH;
    const double t = (texelY + 0.5) / RENDER_TARGET_HEIGHT;
    // Half a texel each way: the projection's derivatives at the texel's centre.
    const double ds = 0.5 / RENDER_TARGET_WIDTH;
    const double dt = 0.5 / RENDER_TARGET_HEIGHT;
    const auto sPlus = onWindow(view, f, s + ds, t);
    const auto sMinus = onWindow(view, f, s - ds, t);
    const auto tPlus = onWindow(view, f, s, t + dt);
    const auto tMinus = onWindow(view, f, s, t - dt);
    if (!sPlus || !sMinus || !tPlus || !tMinus) {
        return std::nullopt;
    }
    // The window's pixels per texel along +s and along +t: the columns of the projection's
    // Jacobian. Its determinant is positive for a face turned towards the camera (drawn
    // counter-clockwise, the image unmirrored), negative for one turned away.
    const double sx = ((*sPlus)[0] - (*sMinus)[0]) / 2, sy = ((*sPlus)[1] - (*sMinus)[1]) / 2;
    const double tx = ((*tPlus)[0] - (*tMinus)[0]) / 2, ty = ((*tPlus)[1] - (*tMinus)[1]) / 2;
    const double det = sx * ty - tx * sy;
    if (det <= EDGE_ON) {
        return std::nullopt;
    }
    // The inverse's columns: where one pixel right, and one up, go in texels.
    return LensAxes{unit(ty / det, -sy / det), unit(-tx / det, sx / det)};
}
