#include "scene/model.h"

#include "app/window.h"
#include "gl_startup.h"
#include "scene/model_mesh.h"
#include "shared/gl_entry_points.h"
#include "support/gl_test_util.h"
#include "support/model_triangles.h"
#include "support/offscreen_target.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int SIZE = 160;

using Float4 = std::array<GLfloat, 4>;
using Image = std::vector<unsigned char>;

// The model's material as its maker chose it, written out here instead of taken from the drawing
// code: ambient and diffuse gold, a pale yellow highlight, exponent 15.
const Float4 GOLD = {0.929524f, 0.796542f, 0.178823f, 1.0f};
const Float4 PALE_YELLOW = {1.0f, 0.980392f, 0.54902f, 1.0f};
constexpr GLfloat SHININESS = 15.0f;

// The six axis directions the model is seen from: a rotation (angle, axis) of the model.
struct View {
    const char* name;
    float angle, x, y;
};
const View VIEWS[] = {{"front (+z)", 0, 0, 1},   {"back (-z)", 180, 0, 1},
                      {"right (+x)", -90, 0, 1}, {"left (-x)", 90, 0, 1},
                      {"top (+y)", 90, 1, 0},    {"bottom (-y)", -90, 1, 0}};

class ModelDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        loadDriverEntryPoints();
        ASSERT_TRUE(loadBufferAndQueryEntryPoints());
        setupGlState();
        target = std::make_unique<OffscreenTarget>(SIZE, SIZE);
    }
    void TearDown() override {
        target.reset();
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }

    // Binds the target under an orthographic view of the whole model.
    void look(const View& view) {
        target->bind();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(view.angle, view.x, view.y, 0);
        glTranslatef(0, -1.575f, 0);
    }

    // Clears to white and draws with `draw` under the view.
    Image render(const View& view, const std::function<void()>& draw) {
        look(view);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        return target->pixels();
    }

    // For every pixel, how many triangles `draw` puts on it under the view: each fragment counts
    // in the stencil buffer, and none hides or culls another.
    Image coverage(const View& view, const std::function<void()>& draw) {
        look(view);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        glStencilOp(GL_KEEP, GL_INCR, GL_INCR);
        draw();
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        Image counts(static_cast<size_t>(SIZE) * SIZE);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, SIZE, SIZE, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, counts.data());
        return counts;
    }

    std::unique_ptr<OffscreenTarget> target;
};

std::vector<bool> silhouette(const Image& image) {
    std::vector<bool> covered(image.size() / 4);
    for (size_t p = 0; p < covered.size(); ++p) {
        covered[p] = image[4 * p] != 255 || image[4 * p + 1] != 255 || image[4 * p + 2] != 255;
    }
    return covered;
}

// Seen from above, two openings look into the model, whose inside is rightly culled: the ring
// between the lid (radius 1.3) and the rim's lip (radius 1.4), and the spout's mouth.
bool looksIntoTheModelFromAbove(size_t pixel) {
    const double x = (static_cast<double>(pixel % SIZE) + 0.5) / SIZE * 8 - 4;
    const double z = (static_cast<double>(pixel / SIZE) + 0.5) / SIZE * 8 - 4;
    const double r = std::sqrt(x * x + z * z);
    return (r > 1.25 && r < 1.45) || (x > 2.7 && x < 3.45 && std::fabs(z) < 0.35);
}

TEST_F(ModelDrawing, CullingRemovesNothingOfTheOutside) {
    for (const View& view : VIEWS) {
        glEnable(GL_CULL_FACE);
        const Image culled = render(view, drawModel);
        glDisable(GL_CULL_FACE);
        const Image all = render(view, drawModel);
        const std::vector<bool> a = silhouette(culled);
        const std::vector<bool> b = silhouette(all);
        int differing = 0;
        int covered = 0;
        for (size_t p = 0; p < a.size(); ++p) {
            const bool intoThePot = &view == &VIEWS[4] && looksIntoTheModelFromAbove(p);
            differing += a[p] != b[p] && !intoThePot ? 1 : 0;
            covered += b[p] ? 1 : 0;
        }
        EXPECT_GT(covered, SIZE * SIZE / 20) << view.name;
        EXPECT_EQ(differing, 0) << view.name;
    }
}

// Buffer objects for drawModelFromBuffers, set up as its caller must.
class ModelBuffers {
  public:
    ModelBuffers() {
        ext::glGenBuffers(3, buffers);
        const GLsizeiptr arrayBytes =
            static_cast<GLsizeiptr>(MODEL_VERTEX_COUNT) * 3 * sizeof(GLfloat);
        ext::glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        ext::glBufferData(GL_ARRAY_BUFFER, arrayBytes, modelNormals, GL_STATIC_DRAW);
        ext::glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        ext::glBufferData(GL_ARRAY_BUFFER, arrayBytes, modelVertices, GL_STATIC_DRAW);
        ext::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
        ext::glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                          static_cast<GLsizeiptr>(MODEL_INDEX_COUNT) * sizeof(GLushort),
                          modelIndices, GL_STATIC_DRAW);
        unbind();
    }
    ~ModelBuffers() {
        unbind();
        ext::glDeleteBuffers(3, buffers);
    }
    // Puts client memory back in place of the buffers, as drawModel expects.
    void unbind() const {
        ext::glBindBuffer(GL_ARRAY_BUFFER, 0);
        ext::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Aims the array pointers into the buffers.
    void aim() const {
        ext::glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        ext::glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        ext::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    }
    // drawModelFromBuffers as its caller uses it.
    void draw() const {
        aim();
        drawModelFromBuffers();
        unbind();
    }
    GLuint elementBuffer() const { return buffers[2]; }
    GLuint vertexBuffer() const { return buffers[1]; }

  private:
    GLuint buffers[3] = {0, 0, 0};
};

int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

TEST_F(ModelDrawing, AllThreeRoutesDrawTheSamePictureInEveryPolygonMode) {
    ModelBuffers buffers;
    const GLuint list = buildModelDisplayList();
    ASSERT_NE(list, 0u);
    for (GLenum mode : {GL_FILL, GL_LINE, GL_POINT}) {
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        for (const View& view : {VIEWS[0], VIEWS[4]}) {
            const Image direct = render(view, drawModel);
            EXPECT_EQ(largestDifference(direct, render(view, drawModel)), 0) << "drawn twice";
            EXPECT_EQ(largestDifference(direct, render(view, [list] { glCallList(list); })), 0)
                << "display list, mode " << mode;
            EXPECT_EQ(largestDifference(direct, render(view, [&buffers] { buffers.draw(); })), 0)
                << "buffers, mode " << mode;
        }
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDeleteLists(list, 1);
}

// Fixed-function lighting of one vertex: light 0 as start-up sets it, the default global ambient
// and a viewer at infinity.
std::array<double, 3> litColour(std::array<double, 3> eyeNormal) {
    const double l[3] = {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)};
    double h[3] = {l[0], l[1], l[2] + 1};
    const double hl = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    const double nl =
        std::max(0.0, eyeNormal[0] * l[0] + eyeNormal[1] * l[1] + eyeNormal[2] * l[2]);
    const double nh =
        std::max(0.0, (eyeNormal[0] * h[0] + eyeNormal[1] * h[1] + eyeNormal[2] * h[2]) / hl);
    const double specular = nl > 0 ? std::pow(nh, SHININESS) : 0.0;
    std::array<double, 3> colour{};
    for (int c = 0; c < 3; ++c) {
        colour[c] = std::min(
            1.0, 0.2 * GOLD[c] + 0.2 * GOLD[c] + 0.7 * nl * GOLD[c] + specular * PALE_YELLOW[c]);
    }
    return colour;
}

TEST_F(ModelDrawing, LitPixelsFollowTheFixedFunctionLighting) {
    // From above, the top of the knob faces the viewer: eye-space normal (0, 0, 1).
    const Image top = render(VIEWS[4], drawModel);
    const unsigned char* knob = &top[4 * ((SIZE / 2) * SIZE + SIZE / 2)];
    const std::array<double, 3> expected = litColour({0, 0, 1});
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(knob[c] / 255.0, expected[c], 0.03) << "channel " << c;
    }
    // From the front, the body's widest point on the axis of view faces the viewer too; the
    // light comes from the upper left, so the left of the body is brighter than the right.
    const Image front = render(VIEWS[0], drawModel);
    const int row = static_cast<int>((1.4 - 1.575 + 4) / 8 * SIZE);
    const unsigned char* left = &front[4 * (row * SIZE + SIZE / 2 - 30)];
    const unsigned char* right = &front[4 * (row * SIZE + SIZE / 2 + 30)];
    EXPECT_GT(left[0], right[0]);
}

TEST_F(ModelDrawing, DrawModelLeavesMaterialColourAndArraysAsDocumented) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glColorMaterial(GL_FRONT, GL_EMISSION);
    render(VIEWS[0], drawModel);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, modelVertices);
    glGetPointerv(GL_NORMAL_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, modelNormals);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(ModelDrawing, SameMaterialWithoutColourTracking) {
    const Image tracked = render(VIEWS[0], drawModel);
    glDisable(GL_COLOR_MATERIAL);
    const GLfloat grey[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, grey);
    EXPECT_EQ(largestDifference(tracked, render(VIEWS[0], drawModel)), 0);
    glEnable(GL_COLOR_MATERIAL);
}

TEST_F(ModelDrawing, DisplayListRecordsWithoutDrawingAndCarriesItsMaterial) {
    const GLfloat grey[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, grey);
    glColor4fv(grey);
    const Image blank = render(VIEWS[0], [] {});
    GLuint list = 0;
    const Image whileBuilding = render(VIEWS[0], [&list] { list = buildModelDisplayList(); });
    ASSERT_NE(list, 0u);
    EXPECT_EQ(largestDifference(blank, whileBuilding), 0) << "recording drew something";
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), (Float4{0.5f, 0.5f, 0.5f, 1.0f}));
    Float4 value{};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, value.data());
    EXPECT_EQ(value, (Float4{0.5f, 0.5f, 0.5f, 1.0f}));

    const Image direct = render(VIEWS[0], drawModel);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, grey);
    glEnableClientState(GL_VERTEX_ARRAY);  // enabled or not, the list draws the same
    EXPECT_EQ(largestDifference(direct, render(VIEWS[0], [list] { glCallList(list); })), 0);
    glGetMaterialfv(GL_BACK, GL_SPECULAR, value.data());
    EXPECT_EQ(value, PALE_YELLOW);
    glDeleteLists(list, 1);
}

TEST_F(ModelDrawing, NoListNameMeansZeroAndNoChange) {
    const GLfloat elsewhere[3] = {0, 0, 0};
    glVertexPointer(3, GL_FLOAT, 0, elsewhere);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const Float4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, grey.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
    glColor4fv(grey.data());
    // Inside glBegin/glEnd the GL hands out no list name. Colour and material are among the few
    // commands it still carries out there, and with no list open they would take effect at once:
    // they are the probe that going on past the missing name would change.
    glBegin(GL_POINTS);
    const GLuint list = buildModelDisplayList();
    glEnd();
    EXPECT_EQ(list, 0u);
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    GLvoid* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, elsewhere);
    EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), grey);
    Float4 value{};
    glGetMaterialfv(GL_BACK, GL_SPECULAR, value.data());
    EXPECT_EQ(value, grey);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value.data());
    EXPECT_EQ(value[0], 100.0f);
}

TEST_F(ModelDrawing, BuffersRouteLeavesTheCallersBindingsAndPointers) {
    ModelBuffers buffers;
    render(VIEWS[0], [&buffers] {
        buffers.aim();
        drawModelFromBuffers();
    });
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING),
              static_cast<GLint>(buffers.elementBuffer()));
    EXPECT_EQ(glInteger(GL_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers.vertexBuffer()));
    GLvoid* pointer = &pointer;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), GOLD);
}

TEST_F(ModelDrawing, EveryRouteSetsTheModelsMaterialForBothFaces) {
    ModelBuffers buffers;
    const GLuint list = buildModelDisplayList();
    ASSERT_NE(list, 0u);
    const struct {
        const char* name;
        std::function<void()> draw;
    } routes[] = {
        {"client arrays", drawModel},
        {"display list", [list] { glCallList(list); }},
        {"buffer objects", [&buffers] { buffers.draw(); }},
    };
    const Float4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (const auto& route : routes) {
        // Some other material first, tracked differently: what reads back is what the route set.
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glColorMaterial(GL_FRONT, GL_DIFFUSE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, grey.data());
        glMaterialfv(GL_BACK, GL_DIFFUSE, grey.data());
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, grey.data());
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
        render(VIEWS[0], route.draw);
        EXPECT_EQ(glFloat4(GL_CURRENT_COLOR), GOLD) << route.name;
        EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK) << route.name;
        EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE) << route.name;
        for (GLenum face : {GL_FRONT, GL_BACK}) {
            Float4 value{};
            glGetMaterialfv(face, GL_AMBIENT, value.data());
            EXPECT_EQ(value, GOLD) << route.name << " ambient of face " << face;
            glGetMaterialfv(face, GL_DIFFUSE, value.data());
            EXPECT_EQ(value, GOLD) << route.name << " diffuse of face " << face;
            glGetMaterialfv(face, GL_SPECULAR, value.data());
            EXPECT_EQ(value, PALE_YELLOW) << route.name << " specular of face " << face;
            glGetMaterialfv(face, GL_SHININESS, value.data());
            EXPECT_EQ(value[0], SHININESS) << route.name << " shininess of face " << face;
        }
    }
    glDeleteLists(list, 1);
}

// Primitives the GL makes while `draw` runs.
GLuint primitivesGenerated(const std::function<void()>& draw) {
    GLuint query = 0;
    ext::glGenQueries(1, &query);
    ext::glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    ext::glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    ext::glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    ext::glDeleteQueries(1, &query);
    return primitives;
}

TEST_F(ModelDrawing, ArraysAndBuffersDrawEveryTriangleOfTheData) {
    const GLuint triangles = static_cast<GLuint>(decodeModelTriangles().size());
    ModelBuffers buffers;
    EXPECT_EQ(primitivesGenerated([this] { render(VIEWS[0], drawModel); }), triangles);
    EXPECT_EQ(
        primitivesGenerated([this, &buffers] { render(VIEWS[0], [&buffers] { buffers.draw(); }); }),
        triangles);
}

// The data's triangles as the test decodes them, one by one in immediate mode.
void drawDecodedTriangles() {
    glBegin(GL_TRIANGLES);
    for (const MeshTriangle& t : decodeModelTriangles()) {
        for (int v : t.v) {
            glVertex3fv(modelVertices + 3 * v);
        }
    }
    glEnd();
}

TEST_F(ModelDrawing, DisplayListCoversWhatTheDecodedTrianglesCover) {
    // A list may hold its runs joined or split, so its primitives are not counted; every
    // triangle still puts its fragments where it lies, hidden or not.
    const GLuint list = buildModelDisplayList();
    ASSERT_NE(list, 0u);
    for (const View& view : VIEWS) {
        const Image expected = coverage(view, drawDecodedTriangles);
        const Image listed = coverage(view, [list] { glCallList(list); });
        long layers = 0;
        int differing = 0;
        for (size_t p = 0; p < expected.size(); ++p) {
            layers += expected[p];
            differing += expected[p] != listed[p] ? 1 : 0;
        }
        EXPECT_GT(layers, SIZE * SIZE / 10) << view.name;
        EXPECT_EQ(differing, 0) << view.name;
    }
    glDeleteLists(list, 1);
}

}  // namespace
