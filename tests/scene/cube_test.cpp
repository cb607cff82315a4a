#include "scene/cube.h"

#include "app/window.h"
#include "gl_startup.h"
#include "scene/model.h"
#include "shared/state.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int SIZE = 120;
using Rgb = std::array<int, 3>;

// The test image's quadrants, as seen upright: its bottom-left is at texture (0, 0).
const Rgb BOTTOM_LEFT = {255, 0, 0};
const Rgb BOTTOM_RIGHT = {0, 255, 0};
const Rgb TOP_LEFT = {0, 0, 255};
const Rgb TOP_RIGHT = {255, 255, 0};

struct Face {
    const char* name;
    float eye[3];
    float up[3];            // where the top of the image must be
    double firstCorner[3];  // where the face's two triangles begin
};
const Face FACES[] = {
    {"+Z", {0, 0, 5}, {0, 1, 0}, {1, 1, 1}},     {"+X", {5, 0, 0}, {0, 1, 0}, {1, 1, 1}},
    {"+Y", {0, 5, 0}, {0, 0, -1}, {1, 1, 1}},    {"-X", {-5, 0, 0}, {0, 1, 0}, {-1, 1, 1}},
    {"-Y", {0, -5, 0}, {0, 0, 1}, {-1, -1, -1}}, {"-Z", {0, 0, -5}, {0, 1, 0}, {1, -1, -1}},
};

class TexturedCube : public ::testing::Test {
  protected:
    void SetUp() override {
        loadDriverEntryPoints();
        setupGlState();
        target = std::make_unique<OffscreenTarget>(SIZE, SIZE);
        // A 2 x 2 texture whose texels are the four quadrants, sampled without blending.
        const unsigned char texels[] = {255, 0, 0,   255, 0,   255, 0, 255,
                                        0,   0, 255, 255, 255, 255, 0, 255};
        glGenTextures(1, &renderTexture);
        glBindTexture(GL_TEXTURE_2D, renderTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Unlit, the faces show the texels as they are.
        glDisable(GL_LIGHTING);
    }
    void TearDown() override {
        glDeleteTextures(1, &renderTexture);
        renderTexture = 0;
        target.reset();
    }

    std::vector<unsigned char> look(const Face& face) {
        target->bind();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.5, 1.5, -1.5, 1.5, 1, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(face.eye[0], face.eye[1], face.eye[2], 0, 0, 0, face.up[0], face.up[1],
                  face.up[2]);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawTexturedCube();
        return target->pixels();
    }

    std::unique_ptr<OffscreenTarget> target;
};

Rgb pixelAt(const std::vector<unsigned char>& image, int x, int y) {
    const unsigned char* p = &image[4 * (y * SIZE + x)];
    return {p[0], p[1], p[2]};
}

TEST_F(TexturedCube, EveryFaceShowsTheImageUprightAndUnmirrored) {
    for (const Face& face : FACES) {
        const std::vector<unsigned char> image = look(face);
        // The face covers the middle two thirds of the view; sample each quadrant's middle.
        const int low = SIZE / 2 - SIZE / 6;
        const int high = SIZE / 2 + SIZE / 6;
        EXPECT_EQ(pixelAt(image, low, low), BOTTOM_LEFT) << face.name;
        EXPECT_EQ(pixelAt(image, high, low), BOTTOM_RIGHT) << face.name;
        EXPECT_EQ(pixelAt(image, low, high), TOP_LEFT) << face.name;
        EXPECT_EQ(pixelAt(image, high, high), TOP_RIGHT) << face.name;
        EXPECT_EQ(pixelAt(image, 2, 2), (Rgb{0, 0, 0})) << face.name;
    }
}

TEST_F(TexturedCube, LineModeShowsEachFacesEdgesAndOneDiagonal) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);  // only the face turned to the viewer
    for (const Face& face : FACES) {
        const std::vector<unsigned char> image = look(face);
        auto drawn = [&image](double u, double v) {
            // (u, v) in face units from -1 to 1, right and up as the viewer sees them.
            const int x = static_cast<int>((u / 1.5 + 1) / 2 * SIZE);
            const int y = static_cast<int>((v / 1.5 + 1) / 2 * SIZE);
            int lit = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    lit += pixelAt(image, x + dx, y + dy)[0] > 0 ? 1 : 0;
                }
            }
            return lit > 0;
        };
        EXPECT_TRUE(drawn(0, 0.99)) << face.name << " top edge";
        EXPECT_TRUE(drawn(0, -0.99)) << face.name << " bottom edge";
        EXPECT_TRUE(drawn(-0.99, 0)) << face.name << " left edge";
        EXPECT_TRUE(drawn(0.99, 0)) << face.name << " right edge";
        // The diagonal from the first corner to the third, opposite it; not the other one.
        const std::array<GLdouble, 3> corner =
            projectToWindow(face.firstCorner[0], face.firstCorner[1], face.firstCorner[2]);
        const double u = corner[0] > SIZE / 2 ? 0.5 : -0.5;
        const double v = corner[1] > SIZE / 2 ? 0.5 : -0.5;
        EXPECT_TRUE(drawn(u, v)) << face.name;
        EXPECT_TRUE(drawn(-u, -v)) << face.name;
        EXPECT_FALSE(drawn(-u, v)) << face.name;
        EXPECT_FALSE(drawn(u, -v)) << face.name;
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST_F(TexturedCube, LeavesTextureZeroWhiteAndTheLastVertexValues) {
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    look(FACES[0]);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), (std::array<GLfloat, 4>{1, 1, 1, 1}));
    const std::array<GLfloat, 4> normal = glFloat4(GL_CURRENT_NORMAL);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], -1.0f);
    const std::array<GLfloat, 4> texCoord = glFloat4(GL_CURRENT_TEXTURE_COORDS);
    EXPECT_EQ(texCoord[0], 0.0f);
    EXPECT_EQ(texCoord[1], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteTextures(1, &other);
}

// Light 0 as start-up sets it (ambient 0.2, diffuse 0.7, specular 1, from the direction
// (-1, 1, 1) with a viewer at infinity), the default global ambient of 0.2, a white surface and the
// model's highlight (1, 0.980392, 0.54902) with exponent 15, on a face whose eye-space normal is
// (0, 0, 1): the fixed-function lighting equation worked out here.
std::array<double, 3> headOnColour() {
    const double third = 1 / std::sqrt(3.0);
    const double diffuse = third;  // n . l
    const double h[3] = {-third, third, third + 1};
    const double halfway = h[2] / std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);  // n . h
    const double highlight[3] = {1.0, 0.980392, 0.54902};
    std::array<double, 3> colour{};
    for (int c = 0; c < 3; ++c) {
        colour[c] = std::min(1.0, 0.2 + 0.2 + 0.7 * diffuse + highlight[c] * std::pow(halfway, 15));
    }
    return colour;
}

TEST_F(TexturedCube, EachFaceTurnedToTheViewerIsLitAlikeWithTheModelsHighlight) {
    // A white image, so that the lit colour shows as it is; the light placed as at start-up.
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setupLighting();
    glEnable(GL_LIGHTING);
    // The frame draws the model before the cube; the cube keeps the model's specular material.
    drawModel();

    const std::array<double, 3> expected = headOnColour();
    for (const Face& face : FACES) {
        const std::vector<unsigned char> image = look(face);
        const Rgb centre = pixelAt(image, SIZE / 2, SIZE / 2);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(centre[c] / 255.0, expected[c], 0.006) << face.name << " channel " << c;
        }
    }
}

}  // namespace
