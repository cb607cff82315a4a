/*
 * Exercises the WGL-style lookup where GLX is the window system, partly on the real display and
 * partly on a fake one that logs the swap calls it receives. The expectations for the real display
 * come from its own GLX extension list, so the tests hold whatever the driver offers. They need a
 * current GLX context from the start; the last test releases it and makes it current again.
 */
#include "platform/wgl.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros would clash with its names.
#include "support/fake_display_swap_control.h"
#include "support/window_system.h"
#include <GL/glx.h>

#include <cstring>
#include <string>

namespace {

// Pads both the list and the name with spaces, so only a whole name matches: GLX_EXT_swap_control
// is not found in GLX_EXT_swap_control_tear. A context must be current, since the display comes
// from it.
bool displayLists(const char* extension) {
    Display* display = glXGetCurrentDisplay();
    const std::string list =
        std::string(" ") + glXQueryExtensionsString(display, DefaultScreen(display)) + " ";
    return list.find(std::string(" ") + extension + " ") != std::string::npos;
}

TEST(WglGetProcAddress, FindsGlEntryPointsThatWork) {
    auto getString = procAs<const GLubyte* (*)(GLenum)>(wglGetProcAddress("glGetString"));
    ASSERT_NE(getString, nullptr);
    // Calling through the pointer and comparing the strings proves more than a non-null address
    // would.
    EXPECT_STREQ(reinterpret_cast<const char*>(getString(GL_VENDOR)),
                 reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    EXPECT_NE(wglGetProcAddress("glBindFramebuffer"), nullptr);
    EXPECT_NE(wglGetProcAddress("glTexImage2DMultisample"), nullptr);
}

TEST(WglGetProcAddress, OverGlxHasAnAddressEvenForAGlNameNoDriverHas) {
    // So a missing GL entry point never shows as null here; the extension list decides.
    EXPECT_NE(wglGetProcAddress("glNoSuchEntryPointInAnyDriver"), nullptr);
}

TEST(WglGetProcAddress, KnowsOnlyTheWindowSystemNamesItProvides) {
    EXPECT_EQ(wglGetProcAddress("wglNoSuchFunction"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglCreateContext"), nullptr);
    EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
    EXPECT_NE(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr);
}

TEST(WglGetProcAddress, SwapControlFollowsTheDisplay) {
    // The SGI extension does not count here because it has a setter but no getter, and this test
    // expects both or neither.
    const bool available =
        displayLists("GLX_EXT_swap_control") || displayLists("GLX_MESA_swap_control");
    const SwapIntervalFunctions swap = swapIntervalFunctions();
    EXPECT_EQ(swap.set != nullptr, available);
    EXPECT_EQ(swap.get != nullptr, available);
    if (available) {
        EXPECT_TRUE(swap.set(0));
        EXPECT_EQ(swap.get(), 0);
        // A second, different value rules out a getter that always answers 0.
        EXPECT_TRUE(swap.set(1));
        EXPECT_EQ(swap.get(), 1);
    }
}

TEST(WglGetExtensionsStringArb, GivesTheDisplaysGlxList) {
    auto getExtensions =
        procAs<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglGetProcAddress("wglGetExtensionsStringARB"));
    ASSERT_NE(getExtensions, nullptr);
    Display* display = glXGetCurrentDisplay();
    EXPECT_STREQ(getExtensions(display), glXQueryExtensionsString(display, DefaultScreen(display)));
    // Without a device context the answer is an empty string, not null, so it can be searched as
    // it is.
    EXPECT_STREQ(getExtensions(nullptr), "");
}

TEST(SetWindowSystemSwapInterval, UsesTheFirstSwapControlTheDisplayOffers) {
    // Each row gives the extensions on offer, a function whose lookup is to fail, and the expected
    // call log. EXT goes before MESA and MESA before SGI, whatever the order in the list. If EXT
    // is listed but its function is withheld, MESA takes over; if the list itself cannot be
    // fetched, nothing is called.
    const struct {
        const char* offered;
        const char* withheld;
        const char* calls;
    } cases[] = {
        {"GLX_ARB_create_context GLX_EXT_swap_control GLX_OML_swap_method", nullptr, "EXT 0\n"},
        {"GLX_ARB_create_context GLX_MESA_swap_control", nullptr, "MESA 0\n"},
        {"GLX_SGI_swap_control GLX_ARB_create_context", nullptr, "SGI 0\n"},
        {"GLX_SGI_swap_control GLX_MESA_swap_control GLX_EXT_swap_control", nullptr, "EXT 0\n"},
        {"GLX_SGI_swap_control GLX_MESA_swap_control", nullptr, "MESA 0\n"},
        {"GLX_MESA_swap_control GLX_EXT_swap_control", "glXSwapIntervalEXT", "MESA 0\n"},
        {"GLX_EXT_swap_control_tear GLX_MESA_swap_control_x XGLX_SGI_swap_control", nullptr, ""},
        {"GLX_OML_swap_method", nullptr, ""},
        {"", nullptr, ""},
        {"GLX_EXT_swap_control", "wglGetExtensionsStringARB", ""},
    };
    for (const auto& c : cases) {
        // The fake's state is global, so each row sets all of it and clears the log of the row
        // before.
        fake_display::offered = c.offered;
        fake_display::withheld = c.withheld;
        fake_display::calls.clear();
        const bool set = setWindowSystemSwapInterval(0, fake_display::lookUpWithFakeDisplay);
        EXPECT_EQ(fake_display::calls, c.calls) << c.offered;
        // Success is reported exactly when a swap call was logged.
        EXPECT_EQ(set, *c.calls != '\0') << c.offered;
    }
}

TEST(SetWindowSystemSwapInterval, FollowsTheRealDisplay) {
    // SGI counts this time, since setting the interval needs no getter.
    const bool offered = displayLists("GLX_EXT_swap_control") ||
                         displayLists("GLX_MESA_swap_control") ||
                         displayLists("GLX_SGI_swap_control");
    EXPECT_EQ(setWindowSystemSwapInterval(0, wglGetProcAddress), offered);
}

TEST(WglGetProcAddress, FindsNothingWithoutACurrentContext) {
    // These must be read before the release below, after which GLX reports no current display,
    // drawable or context to go back to.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    GLXContext context = glXGetCurrentContext();
    ASSERT_TRUE(glXMakeCurrent(display, 0, nullptr));
    EXPECT_EQ(wglGetProcAddress("glBindFramebuffer"), nullptr);
    EXPECT_EQ(wglGetProcAddress("wglGetExtensionsStringARB"), nullptr);
    fake_display::offered = "GLX_EXT_swap_control";
    fake_display::calls.clear();
    EXPECT_FALSE(setWindowSystemSwapInterval(0, fake_display::lookUpWithFakeDisplay));
    EXPECT_EQ(fake_display::calls, "");
    // Other tests in the same process rely on this context, so it has to be current again before
    // the test ends.
    ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    EXPECT_NE(wglGetProcAddress("glBindFramebuffer"), nullptr);
}

}  // namespace
