/*
 * Calls the program's set-up functions and reads the outcome back, from the shared variables or
 * from GL itself: initial values, fixed-function state, the render texture, and the projection and
 * camera matrices. The GL tests need a current context. Globals and GL state carry over from one
 * test to the next, so a test that depends on a matrix, a name or a window size sets it first.
 * Expected perspective matrices are computed by GLU in the same context, not written out as
 * numbers.
 */
#include "app/window.h"
#include "shared/state.h"

#include "support/gl_test_util.h"

#include <GL/glext.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Float4 = std::array<GLfloat, 4>;

// A new shared variable needs a line in both halves: a changed value before resetState and the
// expected one after it.
TEST(SharedState, ResetGivesTheInitialValues) {
    // Every variable away from its initial value first, so that each one must be reset.
    windowWidth = 1;
    windowHeight = 2;
    orbitAngleX = -3.0f;
    orbitAngleY = -4.0f;
    orbitDistance = 99.0f;
    lastMouseX = 5.0f;
    lastMouseY = 6.0f;
    leftDragging = true;
    rightDragging = true;
    polygonStyle = 2;
    // Set to false, unlike the other flags, because its initial value is true.
    msaaOn = false;
    msaaSampleCount = 16;
    hasFramebufferObjects = true;
    hasMultisampleTextures = true;
    // The names from 41 on are plain numbers and not objects made by GL; what counts is that each
    // is other than 0.
    renderTexture = 41;
    msaaFramebuffer = 42;
    resolveFramebuffer = 43;
    msaaColorTexture = 44;
    msaaDepthTexture = 45;
    msaaColorRenderbuffer = 46;
    msaaDepthRenderbuffer = 47;
    resolveDepthRenderbuffer = 48;
    renderToTextureMs = 12.5f;
    pointerX = 7;
    pointerY = 8;
    hasShaderEntryPoints = true;
    lensShown = true;
    lensProgram = 49;
    lensReadoutFramebuffer = 50;
    lensReadoutRenderbuffer = 51;
    keyListShown = true;
    // All three fields are changed, so a reset that only cleared the paused flag would be noticed.
    animationPause = AnimationPause{true, 3.0, 4.0};
    resetState();
    EXPECT_EQ(windowWidth, 800);
    EXPECT_EQ(windowHeight, 800);
    EXPECT_EQ(orbitAngleX, 45.0f);
    EXPECT_EQ(orbitAngleY, 45.0f);
    EXPECT_EQ(orbitDistance, 3.0f);
    EXPECT_EQ(lastMouseX, 0.0f);
    EXPECT_EQ(lastMouseY, 0.0f);
    EXPECT_FALSE(leftDragging);
    EXPECT_FALSE(rightDragging);
    EXPECT_EQ(polygonStyle, 0);
    EXPECT_TRUE(msaaOn);
    EXPECT_EQ(msaaSampleCount, 4);
    EXPECT_FALSE(hasFramebufferObjects);
    EXPECT_FALSE(hasMultisampleTextures);
    // No pointer seen yet, and the lens hidden.
    EXPECT_EQ(pointerX, -1);
    EXPECT_EQ(pointerY, -1);
    EXPECT_FALSE(hasShaderEntryPoints);
    EXPECT_FALSE(lensShown);
    // The key list hidden, the spin running and never paused.
    EXPECT_FALSE(keyListShown);
    EXPECT_FALSE(animationPause.paused);
    EXPECT_EQ(animationPause.pausedAt, 0.0);
    EXPECT_EQ(animationPause.pausedSeconds, 0.0);
    for (GLuint name :
         {renderTexture, msaaFramebuffer, resolveFramebuffer, msaaColorTexture, msaaDepthTexture,
          msaaColorRenderbuffer, msaaDepthRenderbuffer, resolveDepthRenderbuffer, lensProgram,
          lensReadoutFramebuffer, lensReadoutRenderbuffer}) {
        EXPECT_EQ(name, 0u);
    }
    EXPECT_EQ(renderToTextureMs, 0.0f);
    // Constants, which no reset touches. They are checked here because other tests write the size
    // 256 as a number.
    EXPECT_EQ(RENDER_TARGET_WIDTH, 256);
    EXPECT_EQ(RENDER_TARGET_HEIGHT, 256);
}

TEST(SetupGlState, LeavesTheFixedFunctionStateAndLightZero) {
    // Has to come before setupGlState: GL multiplies a light position by the modelview matrix in
    // force when it is set, so a leftover matrix would change what is read back.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setupGlState();
    EXPECT_EQ(glInteger(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 4);
    EXPECT_EQ(glInteger(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_EQ(glInteger(GL_LINE_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(glInteger(GL_POLYGON_SMOOTH_HINT), GL_NICEST);
    // A failure prints the capability in hexadecimal, the form the GL headers use.
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_CULL_FACE, GL_MULTISAMPLE,
                       GL_COLOR_MATERIAL, GL_LIGHT0}) {
        EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
    }
    // With these two settings the current colour drives the ambient and diffuse material of both
    // faces, so drawing code can colour by glColor alone under lighting.
    EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_FACE), GL_FRONT_AND_BACK);
    EXPECT_EQ(glInteger(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT_AND_DIFFUSE);
    EXPECT_EQ(glFloat4(GL_COLOR_CLEAR_VALUE), (Float4{0, 0, 0, 0}));
    EXPECT_EQ(glInteger(GL_STENCIL_CLEAR_VALUE), 0);
    // The clear depth is a single value, so it is read without the four-value helper. Depth 1 is
    // the farthest, and with GL_LEQUAL a fragment exactly at that depth still passes.
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_EQ(depth, 1.0f);
    EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);

    // Reused for all four light queries; each one overwrites all four numbers.
    Float4 value{};
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, value.data());
    EXPECT_EQ(value, (Float4{0.2f, 0.2f, 0.2f, 1}));
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, value.data());
    EXPECT_EQ(value, (Float4{0.7f, 0.7f, 0.7f, 1}));
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, value.data());
    EXPECT_EQ(value, (Float4{1, 1, 1, 1}));
    // Stored in eye coordinates; set under the identity it reads back unchanged.
    glGetLightfv(GL_LIGHT0, GL_POSITION, value.data());
    // The last component is 0, which makes the light directional: it shines from the direction
    // (-1, 1, 1) and has no place in the scene.
    EXPECT_EQ(value, (Float4{-1, 1, 1, 0}));
}

// Covers the texture alone, without the framebuffers that draw into it.
TEST(CreateRenderTexture, MakesTheMipmappedRgba8TargetAndUnbinds) {
    // Puts renderTexture at 0, so the name checked below can only come from createRenderTexture.
    resetState();
    createRenderTexture();
    ASSERT_NE(renderTexture, 0u);
    EXPECT_TRUE(glIsTexture(renderTexture));
    // Asked before the test binds the texture itself, which would hide a binding left behind.
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);

    glBindTexture(GL_TEXTURE_2D, renderTexture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    // This filter reads from the smaller levels, and a texture that lacks them is incomplete and
    // does not sample. GL_GENERATE_MIPMAP, checked below, makes GL refill them when level 0
    // changes.
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP_TO_EDGE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &value);
    EXPECT_EQ(value, GL_TRUE);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 256);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    EXPECT_EQ(value, 256);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_RGBA8);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Deleted and set to 0 together, so that no later release acts on a name that is gone.
    glDeleteTextures(1, &renderTexture);
    renderTexture = 0;
}

// The projection that gluPerspective builds for the given aspect.
std::array<GLfloat, 16> expectedPerspective(double aspect, double zFar) {
    // Pushing and popping keeps the caller's projection matrix, but the matrix mode is left at
    // GL_MODELVIEW whatever it was before. The angle of 60 degrees and the near plane of 1 are
    // fixed here and must match those of onReshape.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(60.0, aspect, 1.0, zFar);
    std::array<GLfloat, 16> m{};
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return m;
}

// The last case has a height of 0: the aspect is then taken as 500 / 1 = 500, while the recorded
// height and the viewport keep the 0.
TEST(OnReshape, RecordsTheSizeAndSetsViewportAndProjection) {
    const struct {
        int width;
        int height;
        double aspect;  // what the projection must be built with
    } cases[] = {
        {640, 480, 640.0 / 480.0}, {300, 900, 300.0 / 900.0}, {800, 800, 1.0}, {500, 0, 500.0}};
    for (const auto& c : cases) {
        const std::array<GLfloat, 16> expected = expectedPerspective(c.aspect, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        // Spoils the modelview matrix, so the identity found at the end must have been loaded by
        // onReshape.
        glTranslatef(1, 2, 3);
        onReshape(c.width, c.height);
        EXPECT_EQ(windowWidth, c.width);
        EXPECT_EQ(windowHeight, c.height);
        std::array<GLint, 4> viewport{};
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        EXPECT_EQ(viewport, (std::array<GLint, 4>{0, 0, c.width, c.height}));
        std::array<GLfloat, 16> projection{};
        glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
        for (int i = 0; i < 16; ++i) {
            // The first element is cot(30 degrees) divided by the aspect: about 1.732 / 1.3333 =
            // 1.299 for 640x480, and 0.00346 for 500x0. An infinite aspect would give 0 there,
            // well outside the tolerance.
            EXPECT_NEAR(projection[i], expected[i], 1e-5) << c.width << "x" << c.height << " " << i;
            EXPECT_TRUE(std::isfinite(projection[i]));
        }
        EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        std::array<GLfloat, 16> modelview{};
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
        EXPECT_EQ(modelview,
                  (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    }
}

// The point (123, 45) must land on pixel (123, 45), counted from the lower left. A flipped y axis
// would give 200 - 45 = 155.
TEST(Projections, OrthoMapsOneUnitToOnePixel) {
    windowWidth = 400;
    windowHeight = 200;
    useOrthoProjection();
    const std::array<GLdouble, 3> pixel = projectToWindow(123, 45, 0);
    EXPECT_NEAR(pixel[0], 123, 1e-4);
    EXPECT_NEAR(pixel[1], 45, 1e-4);
}

TEST(Projections, AimCameraLooksAtTheTarget) {
    aimCamera(0, 0, 5, 0, 0, 0);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    // GL stores matrices column by column, so m[14] is the z translation and m[5] is how much of y
    // goes into y.
    std::array<GLfloat, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    EXPECT_NEAR(m[14], -5.0f, 1e-6);  // the target lies 5 units in front of the eye
    EXPECT_NEAR(m[5], 1.0f, 1e-6);    // +Y stays up
}

}  // namespace
