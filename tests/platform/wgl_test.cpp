#include "platform/wgl.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros would clash with its names.
#include <GL/glx.h>

#include <cstring>
#include <string>

namespace {

bool displayLists(const char* extension) {
    Display* display = glXGetCurrentDisplay();
    const std::string list =
        std::string(" ") + glXQueryExtensionsString(display, DefaultScreen(display)) + " ";
    return list.find(std::string(" ") + extension + " ") != std::string::npos;
}

TEST(WglGetProcAddress, FindsGlEntryPointsThatWork) {
    auto getString = procAs<const GLubyte* (*)(GLenum)>(wglGetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(getString(GL_VENDOR)),
                 reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    EXPECT_NE(wglGetProcAddress("glBindFramebuffer"), nullptr);
    EXPECT_NE(wglGetProcAddress("glTexImage2DMultisample"), nullptr);
}

TEST(WglGetProcAddress, KnowsOnlyTheWindowSystemNamesItProvides) {
    EXPECT_EQ(wglGetProcAddress("wglNoSuchFunction"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglCreateContext"), nullptr);
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    EXPECT_NE(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr);
}

TEST(WglGetProcAddress, SwapControlFollowsTheDisplay) {
    const bool available =
        displayLists("GLX_EXT_swap_control") || displayLists("GLX_MESA_swap_control");
    auto setInterval = procAs<PFNWGLSWAPINTERVALEXTPROC>(wglGetProcAddress("wglSwapIntervalEXT"));
    auto getInterval =
        procAs<PFNWGLGETSWAPINTERVALEXTPROC>(wglGetProcAddress("wglGetSwapIntervalEXT"));
    EXPECT_EQ(setInterval != nullptr, available);
    EXPECT_EQ(getInterval != nullptr, available);
    if (available) {
        EXPECT_TRUE(setInterval(0));
        EXPECT_EQ(getInterval(), 0);
        EXPECT_TRUE(setInterval(1));
        EXPECT_EQ(getInterval(), 1);
    }
}

TEST(WglGetExtensionsStringArb, GivesTheDisplaysGlxList) {
    auto getExtensions =
        procAs<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglGetProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(getExtensions, nullptr);
    Display* display = glXGetCurrentDisplay();
    EXPECT_STREQ(getExtensions(display), glXQueryExtensionsString(display, DefaultScreen(display)));
    EXPECT_STREQ(getExtensions(nullptr), "");
}

TEST(WglGetProcAddress, FindsNothingWithoutACurrentContext) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    GLXContext context = glXGetCurrentContext();
    ASSERT_TRUE(glXMakeCurrent(display, 0, nullptr));
    EXPECT_EQ(wglGetProcAddress("glBindFramebuffer"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr);
    ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    EXPECT_NE(wglGetProcAddress("glBindFramebuffer"), nullptr);
}

}  // namespace
