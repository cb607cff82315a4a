// The shading modes on a real GL: the samples they write into a small multisample target, read
// back one by one, against this test's own geometry; and the GLSL model against fixed function.
#include "shading/shading.h"

#include "app/frame.h"
#include "gl_startup.h"
#include "reference_image.h"
#include "shading/shading_mode.h"
#include "shading/shading_programs.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace ext;

namespace {

constexpr int SIDE = 8;
constexpr int SAMPLES = 4;

// An 8 x 8 target of 4-sample textures, bound, with an orthographic camera of one unit a pixel.
class SampleTarget {
  public:
    SampleTarget() {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, SAMPLES, GL_RGBA8, SIDE, SIDE, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               colour_, 0);
        glViewport(0, 0, SIDE, SIDE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, SIDE, 0, SIDE, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~SampleTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
    }
    // Sample positions as the GL reports them, 0 to 1 within the pixel.
    std::array<std::array<float, 2>, SAMPLES> positions() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        std::array<std::array<float, 2>, SAMPLES> p{};
        for (int i = 0; i < SAMPLES; ++i) {
            glGetMultisamplefv(GL_SAMPLE_POSITION, static_cast<GLuint>(i), p[i].data());
        }
        return p;
    }
    // The samples of texel (x, y), RGBA each, read with texelFetch.
    std::array<std::array<int, 4>, SAMPLES> samplesOf(int x, int y) const {
        std::array<std::array<int, 4>, SAMPLES> result{};
        readSamples(x, y, result);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(0, 0, SIDE, SIDE);
        return result;
    }

  private:
    void readSamples(int x, int y, std::array<std::array<int, 4>, SAMPLES>& result) const {
        const GLuint program = sampleReadingProgram();
        ASSERT_NE(program, 0u);
        OffscreenTarget readout(SAMPLES, 1);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colour_);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "samples"), 0);
        glUniform2f(glGetUniformLocation(program, "texel"), static_cast<float>(x),
                    static_cast<float>(y));
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glRectf(-1, -1, 1, 1);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glDeleteProgram(program);
        const std::vector<unsigned char> pixels = readout.pixels();
        for (int s = 0; s < SAMPLES; ++s) {
            for (int c = 0; c < 4; ++c) {
                result[s][c] = pixels[4 * s + c];
            }
        }
    }

    // Pixel i of a SAMPLES x 1 target gets sample i of the texel, unfiltered.
    static GLuint sampleReadingProgram() {
        static const char* const vertex =
            "#version 150 compatibility\n"
            "void main() { gl_Position = gl_Vertex; }\n";
        static const char* const fragment =
            "#version 150\n"
            "uniform sampler2DMS samples;\n"
            "uniform vec2 texel;\n"
            "out vec4 colour;\n"
            "void main() {\n"
            "    colour = texelFetch(samples, ivec2(texel), int(gl_FragCoord.x));\n"
            "}\n";
        const GLuint program = glCreateProgram();
        for (const auto& stage : {std::make_pair(GL_VERTEX_SHADER, vertex),
                                  std::make_pair(GL_FRAGMENT_SHADER, fragment)}) {
            const GLuint shader = glCreateShader(stage.first);
            glShaderSource(shader, 1, &stage.second, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            glDeleteProgram(program);
            return 0;
        }
        return program;
    }

    GLuint colour_ = 0;
    GLuint framebuffer_ = 0;
};

// Red that rises linearly across the target: `level(x, y)` 0 to 255 at window point (x, y). The
// GLSL model's lighting gives it, with a light straight ahead that has only diffuse, no ambient
// anywhere, and a normal's z (left unnormalised, as GL_NORMALIZE is off) standing for the
// level; fixed function draws it from the vertex colours.
struct Gradient {
    double base, perX, perY;  // level at (0, 0), and its steps a pixel
    double level(double x, double y) const { return base + perX * x + perY * y; }
};

// The triangle a, b, c (counter-clockwise) in the gradient's red, each vertex's level set through
// both its colour and its normal, so that fixed function and the GLSL model draw the same.
void drawGradientTriangle(const Gradient& g, const std::array<std::array<double, 2>, 3>& corners) {
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    const GLfloat none[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat red[] = {1, 0, 0, 1};
    const GLfloat ahead[] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightfv(GL_LIGHT0, GL_POSITION, ahead);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glEnable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBegin(GL_TRIANGLES);
    for (const auto& p : corners) {
        const double level = g.level(p[0], p[1]) / 255.0;
        glNormal3d(0, 0, level);
        glVertex2d(p[0], p[1]);
    }
    glEnd();
    glPopAttrib();
}

// A triangle over the whole of pixel (3, 3) and around it, levels 9 to 214 at its corners, so
// that none is clamped.
const Gradient STEEP{40.0, 30.0, -14.0};
const std::array<std::array<double, 2>, 3> AROUND{{{1.0, 1.0}, {6.5, 1.5}, {2.0, 6.5}}};

class Shading : public ::testing::Test {
  protected:
    void SetUp() override {
        startUpInCurrentContext();
        ASSERT_TRUE(hasMultisampleTextures);
        ASSERT_TRUE(hasSampleShadingEntryPoints);
    }
    void TearDown() override {
        glDeleteProgram(shadingDriverCentroidProgram);
        glDeleteProgram(shadingTrueCentroidProgram);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(Shading, AtEverySampleEachSampleTakesTheGradientAtItsPosition) {
    for (int mode : {SHADING_AT_PIXEL_CENTRE, SHADING_AT_EVERY_SAMPLE}) {
        SampleTarget target;
        const auto positions = target.positions();
        beginShading(mode);
        drawGradientTriangle(STEEP, AROUND);
        endShading(mode);
        EXPECT_FALSE(glIsEnabled(GL_SAMPLE_SHADING)) << "left on by mode " << mode;
        const auto samples = target.samplesOf(3, 3);
        for (int s = 0; s < SAMPLES; ++s) {
            const double at = mode == SHADING_AT_PIXEL_CENTRE
                                  ? STEEP.level(3.5, 3.5)
                                  : STEEP.level(3 + positions[s][0], 3 + positions[s][1]);
            EXPECT_NEAR(samples[s][0], at, 1.5) << "mode " << mode << " sample " << s;
            EXPECT_EQ(samples[s][2], 0) << "mode " << mode << " sample " << s << " not covered";
        }
        if (mode == SHADING_AT_EVERY_SAMPLE) {
            EXPECT_GT(std::abs(samples[0][0] - samples[1][0]) +
                          std::abs(samples[1][0] - samples[2][0]) +
                          std::abs(samples[2][0] - samples[3][0]),
                      10);
        }
    }
}

TEST_F(Shading, TrueCentroidIsTheMeanOfTheCoveredSamplesAndTheDriversIsOneOfThem) {
    shadingDriverCentroidProgram = createDriverCentroidProgram();
    shadingTrueCentroidProgram = createTrueCentroidProgram();
    ASSERT_NE(shadingDriverCentroidProgram, 0u);
    ASSERT_NE(shadingTrueCentroidProgram, 0u);
    msaaTargetSampleCount = SAMPLES;
    // Two cuts through pixel (3, 3) just past its centre, which stays outside: a nearly level
    // edge with the triangle below it, and a nearly upright one with the triangle to its left. The
    // test's own check keeps them clear of the sample positions.
    const std::array<std::array<double, 2>, 3> cuts[] = {
        {{{3.5, 0.5}, {6.5, 3.47}, {0.5, 3.43}}},
        {{{0.5, 3.5}, {3.43, 0.5}, {3.47, 6.5}}},
    };
    for (const auto& corners : cuts) {
        SampleTarget target;
        const auto positions = target.positions();
        // Which samples of pixel (3, 3) the triangle covers, by the test's own edge functions.
        std::vector<int> covered;
        double meanX = 0;
        double meanY = 0;
        for (int s = 0; s < SAMPLES; ++s) {
            const double px = 3 + positions[s][0];
            const double py = 3 + positions[s][1];
            bool inside = true;
            for (int e = 0; e < 3; ++e) {
                const auto& a = corners[e];
                const auto& b = corners[(e + 1) % 3];
                const double side = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
                ASSERT_GT(std::abs(side), 0.05) << "sample " << s << " too near an edge";
                inside = inside && side > 0;
            }
            if (inside) {
                covered.push_back(s);
                meanX += px;
                meanY += py;
            }
        }
        ASSERT_GE(covered.size(), 2u);
        ASSERT_LT(covered.size(), static_cast<size_t>(SAMPLES));
        meanX /= static_cast<double>(covered.size());
        meanY /= static_cast<double>(covered.size());
        const double atMean = STEEP.level(meanX, meanY);

        std::array<int, 2> drawn{};
        for (int which = 0; which < 2; ++which) {
            const int mode = which == 0 ? SHADING_DRIVER_CENTROID : SHADING_TRUE_CENTROID;
            glClear(GL_COLOR_BUFFER_BIT);
            beginShading(mode);
            drawGradientTriangle(STEEP, corners);
            endShading(mode);
            const auto samples = target.samplesOf(3, 3);
            // Shaded once: every covered sample holds the same colour.
            for (int s : covered) {
                EXPECT_EQ(samples[s][0], samples[covered[0]][0]) << "mode " << mode;
            }
            drawn[which] = samples[covered[0]][0];
        }
        EXPECT_NEAR(drawn[1], atMean, 2.5) << "the true centroid";
        // The driver's centroid lies at one of the covered samples, none of which is the mean.
        bool atASample = false;
        for (int s : covered) {
            const double at = STEEP.level(3 + positions[s][0], 3 + positions[s][1]);
            EXPECT_GT(std::abs(at - atMean), 5.0) << "sample " << s << " lies at the mean";
            atASample = atASample || std::abs(drawn[0] - at) <= 1.5;
        }
        EXPECT_TRUE(atASample) << "the driver's centroid gave " << drawn[0];
        EXPECT_GT(std::abs(drawn[0] - drawn[1]), 4);
    }
}

TEST_F(Shading, TheGlslModelMatchesFixedFunctionSingleSampledOnTheBenchsPoses) {
    shadingDriverCentroidProgram = createDriverCentroidProgram();
    ASSERT_NE(shadingDriverCentroidProgram, 0u);
    msaaOn = false;
    // The bench's quality poses: eight spread over a turn of 36 seconds.
    for (int pose = 0; pose < 8; ++pose) {
        const SpinAngles angles = spinAngles(36.0 * pose / 8);
        renderOffscreenPass(angles);
        const Image fixedFunction = offscreenImage();
        useOffscreenCamera();
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadingDriverCentroidProgram);
        drawSpinningModel(angles);
        glUseProgram(0);
        const Image glsl = offscreenImage();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ASSERT_EQ(glsl.rgba.size(), fixedFunction.rgba.size());
        int worst = 0;
        int model = 0;
        for (size_t i = 0; i < glsl.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(glsl.rgba[i] - fixedFunction.rgba[i]));
            model += i % 4 == 2 && fixedFunction.rgba[i] < 200;
        }
        EXPECT_LE(worst, 1) << "pose " << pose;
        EXPECT_GT(model, 5000) << "pose " << pose << ": no model drawn";
    }
}

}  // namespace
