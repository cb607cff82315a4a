// Which way the window's right and up run in the panel, against the window's own geometry
// worked out here: a step in the panel along the direction given must move the face's point
// straight right (or straight up) on the screen, under the window pass's camera built from
// textbook matrices.
#include "lens/lens_orientation.h"

#include "support/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int SIDE = 800;

// Each face of the cube as a point and the directions its texture runs in, read from the cube's
// layout: the whole image on each face, upright and unmirrored seen from outside; on the top the
// image's top lies towards -Z, on the bottom towards +Z. Faces in the order of CUBE_FACES.
struct Face {
    const char* name;
    Point normal;
    Point s;  // where +s runs
    Point t;  // where +t runs
};
const Face FACES[] = {
    {"+Z", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {"+X", {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"+Y", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {"-X", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {"-Y", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {"-Z", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The point of face f at texture coordinate (s, t): the face's middle plus the steps along its
// texture's directions, the face being 2 across.
Point pointOf(const Face& f, double s, double t) {
    Point p{};
    for (int i = 0; i < 3; ++i) {
        p[i] = f.normal[i] + (2 * s - 1) * f.s[i] + (2 * t - 1) * f.t[i];
    }
    return p;
}

// Where a step of `step` along panel direction d from texel (x, y)'s centre moves the point on
// the screen, window pixels, y up.
std::array<double, 2> screenStep(const Matrix& transform, const Face& f, int x, int y,
                                 const LensDirection& d, double step = 1e-4) {
    const double s = (x + 0.5) / 256, t = (y + 0.5) / 256;
    const auto from = toWindow(transform, pointOf(f, s, t), SIDE, SIDE);
    const auto to = toWindow(transform, pointOf(f, s + step * d.x, t + step * d.y), SIDE, SIDE);
    return {to[0] - from[0], to[1] - from[1]};
}

Matrix windowPass(double angleX, double angleY) {
    return perspective(60, 1, 1, 1000) * translation(0, 0, -3) * rotationX(angleX) *
           rotationY(angleY);
}

TEST(LensAxes, HeadOnTheWindowsRightAndUpAreThePanelsRightAndUp) {
    // The camera straight in front of each face, as the pick's own test turns it.
    const struct {
        float angleX, angleY;
        int face;
    } cases[] = {{0, 0, 0}, {0, -90, 1}, {90, 0, 2}, {0, 90, 3}, {-90, 0, 4}, {0, 180, 5}};
    for (const auto& c : cases) {
        for (const auto& texel : {std::array<int, 2>{128, 127}, {3, 250}, {200, 40}}) {
            const auto axes =
                lensAxes({c.angleX, c.angleY, 3, SIDE, SIDE}, c.face, texel[0], texel[1]);
            const std::string at = std::string(FACES[c.face].name) + " at " +
                                   std::to_string(texel[0]) + ", " + std::to_string(texel[1]);
            ASSERT_TRUE(axes.has_value()) << at;
            EXPECT_NEAR(axes->right.x, 1.0, 1e-9) << at;
            EXPECT_NEAR(axes->right.y, 0.0, 1e-9) << at;
            EXPECT_NEAR(axes->up.x, 0.0, 1e-9) << at;
            EXPECT_NEAR(axes->up.y, 1.0, 1e-9) << at;
        }
    }
}

TEST(LensAxes, TurnedFacesMoveStraightRightAndUpOnTheScreenAndHiddenOnesHaveNone) {
    // From the start-up camera (45 degrees about X and Y, 3 back) the eye stands at
    // (-1.5, 2.121, 1.5) in the cube's coordinates and sees the top, -X and +Z; a quarter turn
    // more about Y puts it at (-1.5, 2.121, -1.5), before the top, -X and -Z.
    const struct {
        float angleX, angleY;
        bool seen[6];  // in the order of FACES
    } cases[] = {
        {45, 45, {true, false, true, true, false, false}},
        {45, 135, {false, false, true, true, false, true}},
    };
    for (const auto& c : cases) {
        const Matrix transform = windowPass(c.angleX, c.angleY);
        for (int face = 0; face < 6; ++face) {
            for (const auto& texel : {std::array<int, 2>{128, 128}, {20, 230}, {240, 10}}) {
                const std::string at = std::to_string(c.angleY) + ": " + FACES[face].name + " at " +
                                       std::to_string(texel[0]) + ", " + std::to_string(texel[1]);
                const auto axes =
                    lensAxes({c.angleX, c.angleY, 3, SIDE, SIDE}, face, texel[0], texel[1]);
                if (!c.seen[face]) {
                    EXPECT_FALSE(axes.has_value()) << at;
                    continue;
                }
                ASSERT_TRUE(axes.has_value()) << at;
                EXPECT_NEAR(std::hypot(axes->right.x, axes->right.y), 1.0, 1e-9) << at;
                EXPECT_NEAR(std::hypot(axes->up.x, axes->up.y), 1.0, 1e-9) << at;
                const auto right =
                    screenStep(transform, FACES[face], texel[0], texel[1], axes->right);
                EXPECT_GT(right[0], 0.0) << at;
                EXPECT_NEAR(right[1] / right[0], 0.0, 1e-3) << at;
                const auto up = screenStep(transform, FACES[face], texel[0], texel[1], axes->up);
                EXPECT_GT(up[1], 0.0) << at;
                EXPECT_NEAR(up[0] / up[1], 0.0, 1e-3) << at;
            }
        }
    }
}

TEST(LensAxes, TheTopFromTheStartUpCameraIsTurnedAgainstTheWindow) {
    // The top face's image runs at a slant there: the window's right is no longer the panel's.
    const auto axes = lensAxes({45, 45, 3, SIDE, SIDE}, 2, 128, 128);
    ASSERT_TRUE(axes.has_value());
    EXPECT_GT(std::abs(axes->right.y), 0.3);
    EXPECT_GT(std::abs(axes->up.x), 0.3);
}

TEST(LensAxes, NothingWithoutAWindowAFaceOrAPointBeforeTheCamera) {
    EXPECT_FALSE(lensAxes({0, 0, 3, 0, SIDE}, 0, 128, 128).has_value());
    EXPECT_FALSE(lensAxes({0, 0, 3, SIDE, -5}, 0, 128, 128).has_value());
    EXPECT_FALSE(lensAxes({0, 0, 3, SIDE, SIDE}, -1, 128, 128).has_value());
    EXPECT_FALSE(lensAxes({0, 0, 3, SIDE, SIDE}, 6, 128, 128).has_value());
    // From inside the cube every face is turned away, or behind the near plane.
    EXPECT_FALSE(lensAxes({0, 0, 0.5f, SIDE, SIDE}, 0, 128, 128).has_value());
    EXPECT_FALSE(lensAxes({0, 0, 0.5f, SIDE, SIDE}, 5, 128, 128).has_value());
    // Edge-on: the camera looking along the face.
    EXPECT_FALSE(lensAxes({0, 90, 3, SIDE, SIDE}, 0, 128, 128).has_value());
}

}  // namespace
