// The real WGL under the suite's freeglut window.
#include "platform/extension_string.h"
#include "platform/wgl.h"

#include "support/window_system.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

namespace {

TEST(WglGetProcAddress, FindsEntryPointsAboveOpenGl11AndNothingForUnknownNames) {
    // Windows' own GL library exports only OpenGL 1.1, so framebuffer functions have to come
    // through the lookup.
    auto genFramebuffers = procAs<PFNGLGENFRAMEBUFFERSPROC>(wglGetProcAddress("glGenFramebuffers"));
    auto deleteFramebuffers =
        procAs<PFNGLDELETEFRAMEBUFFERSPROC>(wglGetProcAddress("glDeleteFramebuffers"));
    ASSERT_NE(genFramebuffers, nullptr);
    ASSERT_NE(deleteFramebuffers, nullptr);
    GLuint framebuffer = 0;
    genFramebuffers(1, &framebuffer);
    // The variable started at 0, which GL never hands out as a new name, so a non-zero value shows
    // that the call really ran.
    EXPECT_NE(framebuffer, 0u);
    deleteFramebuffers(1, &framebuffer);
    EXPECT_NE(wglGetProcAddress("glTexImage2DMultisample"), nullptr);
    // Unlike the lookup over GLX, this one returns null for an unknown GL name.
    EXPECT_EQ(wglGetProcAddress("glNoSuchFunction"), nullptr);
}

TEST(WglGetExtensionsStringArb, ListsTheWindowSystemsExtensionsForTheDeviceContext) {
    auto getExtensions =
        procAs<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglGetProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(getExtensions, nullptr);
    const char* list = getExtensions(currentDeviceContext());
    EXPECT_TRUE(namesExtension(list, WINDOW_SYSTEM_ONLY_EXTENSION)) << list;
    EXPECT_TRUE(namesExtension(list, "WGL_EXT_swap_control")) << list;
}

TEST(WglSwapIntervalExt, SetsTheIntervalThatTheGetterReadsBack) {
    const SwapIntervalFunctions swap = swapIntervalFunctions();
    ASSERT_NE(swap.set, nullptr);
    ASSERT_NE(swap.get, nullptr);
    // Two different values are set and read back, so a getter with a fixed answer would fail. The
    // test leaves the interval at 0.
    EXPECT_TRUE(swap.set(1));
    EXPECT_EQ(swap.get(), 1);
    EXPECT_TRUE(swap.set(0));
    EXPECT_EQ(swap.get(), 0);
}

TEST(IsContextCurrent, FollowsWglMakeCurrent) {
    EXPECT_TRUE(isContextCurrent());
    ASSERT_TRUE(detachCurrentContext());
    EXPECT_FALSE(isContextCurrent());
    // The context has to come back before the test ends, because later GL calls in the process
    // need it.
    ASSERT_TRUE(reattachContext());
    EXPECT_TRUE(isContextCurrent());
}

}  // namespace
