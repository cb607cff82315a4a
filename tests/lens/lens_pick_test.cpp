// The texel under a window pixel, against answers worked out by geometry here: where the orbit
// camera stands, which face its ray meets, and where on that face.
#include "lens/lens_pick.h"

#include "scene/cube.h"
#include "support/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using Normal = std::array<float, 3>;

Normal normalOf(const LensPick& pick) {
    const GLfloat* n = CUBE_FACES[pick.face].normal;
    return {n[0], n[1], n[2]};
}

const Normal PLUS_X{1, 0, 0}, MINUS_X{-1, 0, 0}, PLUS_Y{0, 1, 0}, MINUS_Y{0, -1, 0},
    PLUS_Z{0, 0, 1}, MINUS_Z{0, 0, -1};

// The window of the program as it starts.
constexpr int SIDE = 800;

OrbitView camera(float angleX, float angleY, float distance = 3.0f, int width = SIDE,
                 int height = SIDE) {
    return {angleX, angleY, distance, width, height};
}

TEST(PickTexel, FacesSeenHeadOnShowTheirMiddleUprightAndUnmirrored) {
    // Each face straight ahead of the camera. Pixel (400, 400)'s centre lies half a pixel right
    // of the window's middle and half a pixel below it, so on an upright, unmirrored image it
    // shows the texel just right of and just below the face's middle: column 128, row 127 (rows
    // count from the image's bottom). Pixel (399, 399) shows the one up and to the left.
    const struct {
        float angleX, angleY;
        Normal face;
    } cases[] = {
        {0, 0, PLUS_Z},  {0, 90, MINUS_X},  {0, 180, MINUS_Z}, {0, -90, PLUS_X},
        {90, 0, PLUS_Y}, {-90, 0, MINUS_Y}, {0, 270, PLUS_X},  {0, 360, PLUS_Z},
    };
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.angleX) + ", " + std::to_string(c.angleY);
        const auto right = pickTexel(camera(c.angleX, c.angleY), 400, 400);
        ASSERT_TRUE(right.has_value()) << at;
        EXPECT_EQ(normalOf(*right), c.face) << at;
        EXPECT_EQ(right->texelX, 128) << at;
        EXPECT_EQ(right->texelY, 127) << at;
        const auto left = pickTexel(camera(c.angleX, c.angleY), 399, 399);
        ASSERT_TRUE(left.has_value()) << at;
        EXPECT_EQ(normalOf(*left), c.face) << at;
        EXPECT_EQ(left->texelX, 127) << at;
        EXPECT_EQ(left->texelY, 128) << at;
    }
}

// Straight at +Z from `distance`, the face's plane lies distance - 1 deep, where the window's
// half-width spans (distance - 1) tan 30 units: the texel a pixel column shows.
int headOnColumn(int x, double distance) {
    const double onFace = ((x + 0.5) / (SIDE / 2.0) - 1.0) * std::tan(PI / 6) * (distance - 1.0);
    return static_cast<int>(std::floor((onFace + 1.0) / 2.0 * 256.0));
}

TEST(PickTexel, FollowsThePointerAcrossAFaceToItsEdges) {
    for (float distance : {3.0f, 2.5f, 5.0f}) {
        int lastColumn = -1;
        for (int x = 0; x < SIDE; ++x) {
            const int expected = headOnColumn(x, distance);
            const auto pick = pickTexel(camera(0, 0, distance), x, 400);
            const std::string at = std::to_string(distance) + " units, pixel " + std::to_string(x);
            if (expected < 0 || expected > 255) {
                // Off the face's edge: the side faces are seen edge-on, so nothing.
                EXPECT_FALSE(pick.has_value()) << at;
                continue;
            }
            ASSERT_TRUE(pick.has_value()) << at;
            EXPECT_EQ(normalOf(*pick), PLUS_Z) << at;
            EXPECT_EQ(pick->texelX, expected) << at;
            lastColumn = pick->texelX;
        }
        // The last pixel on the face shows a texel of the image: its last column where the face's
        // edge is in view (from 2.5 units the face is wider than the window).
        EXPECT_EQ(lastColumn, std::min(255, headOnColumn(SIDE - 1, distance))) << distance;
        if (distance >= 3.0f) {
            EXPECT_EQ(lastColumn, 255) << distance;
        }
    }
}

TEST(PickTexel, StartUpCameraLooksNearTheCornerOfTheTopAndTwoSides) {
    // Turned 45 degrees about Y, then 45 about X, from 3 units: in the cube's own coordinates the
    // camera stands at (-3 sin 45 cos 45, 3 sin 45, 3 cos 45 cos 45) = (-1.5, 2.121, 1.5), looking
    // at the centre. Its middle ray meets the top (y = 1) at (-1.5, 1.5) x 1 / 2.121, that is
    // x = -0.707, z = 0.707: on +Y, texel (1 - 0.707) / 2 x 256 = 37.5 each way.
    const auto middle = pickTexel(camera(45, 45), 400, 400);
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(normalOf(*middle), PLUS_Y);
    EXPECT_NEAR(middle->texelX, 37, 1);
    EXPECT_NEAR(middle->texelY, 37, 1);

    // The corner (-1, 1, 1) where +Y, -X and +Z meet, projected as the window pass projects it.
    const Matrix transform =
        perspective(60, 1, 1, 1000) * translation(0, 0, -3) * rotationX(45) * rotationY(45);
    const std::array<double, 2> corner = toWindow(transform, {-1, 1, 1}, SIDE, SIDE);
    const int cx = static_cast<int>(corner[0]);
    const int cy = SIDE - 1 - static_cast<int>(corner[1]);  // freeglut's rows from the top
    // The top's edges leave the corner up to the left (along -Z) and up to the right (along +X);
    // the edge between the sides goes straight down. So: above, the top; left, -X; right, +Z.
    const struct {
        int dx, dy;
        Normal face;
    } around[] = {
        {0, -30, PLUS_Y}, {-30, 0, MINUS_X}, {30, 0, PLUS_Z}, {-20, 40, MINUS_X}, {20, 40, PLUS_Z}};
    for (const auto& a : around) {
        const auto pick = pickTexel(camera(45, 45), cx + a.dx, cy + a.dy);
        ASSERT_TRUE(pick.has_value()) << a.dx << ", " << a.dy;
        EXPECT_EQ(normalOf(*pick), a.face) << a.dx << ", " << a.dy;
    }
    // Near the corner, each face shows its image's corner there: +Y's texel (0, 0) (x = -1,
    // z = 1), -X's (255, 255) (z = 1, y = 1), +Z's (0, 255) (x = -1, y = 1).
    const auto top = pickTexel(camera(45, 45), cx, cy - 3);
    const auto left = pickTexel(camera(45, 45), cx - 3, cy + 1);
    const auto right = pickTexel(camera(45, 45), cx + 3, cy + 1);
    ASSERT_TRUE(top && left && right);
    EXPECT_LE(top->texelX + top->texelY, 8);
    EXPECT_GE(left->texelX + left->texelY, 2 * 255 - 8);
    EXPECT_LE(right->texelX, 4);
    EXPECT_GE(right->texelY, 255 - 4);
}

TEST(PickTexel, TheSamePixelShowsAnotherFaceAfterAQuarterTurn) {
    const auto before = pickTexel(camera(0, 0), 450, 380);
    const auto turned = pickTexel(camera(0, 90), 450, 380);
    const auto tipped = pickTexel(camera(90, 0), 450, 380);
    ASSERT_TRUE(before && turned && tipped);
    EXPECT_EQ(normalOf(*before), PLUS_Z);
    // Turning the cube 90 degrees about Y brings its -X face to the front, about X its top.
    EXPECT_EQ(normalOf(*turned), MINUS_X);
    EXPECT_EQ(normalOf(*tipped), PLUS_Y);
    // The same place on each face's image.
    EXPECT_EQ(turned->texelX, before->texelX);
    EXPECT_EQ(turned->texelY, before->texelY);
    EXPECT_EQ(tipped->texelX, before->texelX);
    EXPECT_EQ(tipped->texelY, before->texelY);
}

TEST(PickTexel, NothingOffTheCubeOutsideTheWindowOrFromInsideTheCube) {
    const struct {
        OrbitView view;
        int x, y;
        const char* what;
    } cases[] = {
        // The window's left edge beside the cube at start-up, black in the program's picture.
        {camera(45, 45), 10, 400, "beside the cube"},
        {camera(45, 45), 5, 5, "the window's corner"},
        {camera(0, 0, 50.0f), 100, 100, "far from a small cube"},
        {camera(45, 45), -1, -1, "no pointer yet"},
        {camera(45, 45), 800, 400, "right of the window"},
        {camera(45, 45), 400, 800, "below the window"},
        {camera(0, 0, 3.0f, 0, 0), 0, 0, "a window without area"},
        {camera(0, 0, 3.0f, 800, 0), 400, 0, "a window of no height"},
        // Inside the cube every face is turned away: the filled cube shows none of them.
        {camera(0, 0, 0.5f), 400, 400, "inside the cube"},
        // Behind the cube's centre the camera looks away from it.
        {camera(0, 0, -3.0f), 400, 400, "beyond the centre"},
        // At 1.5 units the face lies 0.5 deep, nearer than the near plane.
        {camera(0, 0, 1.5f), 400, 400, "nearer than the near plane"},
        {camera(0, 0, 1200.0f), 400, 400, "beyond the far plane"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(pickTexel(c.view, c.x, c.y).has_value()) << c.what;
    }
}

TEST(PickTexel, AWideWindowWidensTheViewNotTheFace) {
    // 1600 x 800: the same 60 degrees vertically, twice the width; the face's middle stays in the
    // middle, and pixel 800 + 173 shows what pixel 400 + 173 shows in the square window.
    const auto wide = pickTexel(camera(0, 0, 3.0f, 1600, 800), 973, 400);
    const auto square = pickTexel(camera(0, 0), 573, 400);
    ASSERT_TRUE(wide && square);
    EXPECT_EQ(wide->texelX, square->texelX);
    EXPECT_EQ(wide->texelY, square->texelY);
}

}  // namespace
