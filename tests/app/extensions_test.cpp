#include "app/extensions.h"

#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/window_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each test runs in a process of its own, so the entry points start out null as at start-up.

DriverInfo driverInfo() {
    DriverInfo info;
    info.collect(nullptr);
    return info;
}

// Wine's GL extension string names WGL_EXT_swap_control; a GLX driver's does not.
bool glListsSwapControl() {
    // The added spaces let the first and last names match like the others, and keep a longer name
    // from passing for this one. A GL context must be current, since glGetString returns null
    // without one.
    const std::string list =
        std::string(" ") + reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)) + " ";
    return list.find(" WGL_EXT_swap_control ") != std::string::npos;
}

std::string swapControlLine() {
    // Appended to the expected output, so the same test holds on drivers with and without the
    // extension.
    return glListsSwapControl() ? "Video card supports WGL_EXT_swap_control.\n" : "";
}

const char* missingName = nullptr;

// The real lookup, except for one entry point that this driver "lacks".
PROC lookupLackingOne(const char* name) {
    // strcmp needs a real string, so missingName may not be null by the time this runs.
    return std::strcmp(name, missingName) == 0 ? nullptr : wglGetProcAddress(name);
}

std::string swapLog;

BOOL recordSwapInterval(int interval) {
    // Printed as well as logged: in the captured output its place relative to the loader's own
    // line shows which came first.
    std::cout << "swap interval " << interval << "\n";
    swapLog += std::to_string(interval);
    return 1;
}

int reportSwapInterval() {
    return 0;
}

template <typename Function>
PROC asProc(Function function) {
    // The step through void (*)() keeps GCC's warning about casts between unlike function types
    // quiet.
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)()>(function));
}

PROC lookupWithSwapControl(const char* name) {
    if (std::strcmp(name, "wglSwapIntervalEXT") == 0) {
        return asProc(&recordSwapInterval);
    }
    if (std::strcmp(name, "wglGetSwapIntervalEXT") == 0) {
        return asProc(&reportSwapInterval);
    }
    return wglGetProcAddress(name);
}

TEST(LoadExtensions, RealDriverSupportsBothFamiliesAndItsPointersWork) {
    resetState();
    CoutRecorder out;
    loadExtensions(driverInfo());
    EXPECT_EQ(out.text(),
              "Video card supports GL_ARB_framebuffer_object.\n"
              "Video card supports GL_ARB_texture_multisample.\n" +
                  swapControlLine());
    EXPECT_TRUE(out.everyLineFlushed());
    EXPECT_TRUE(hasFramebufferObjects);
    EXPECT_TRUE(hasMultisampleTextures);

    // An assertion rather than an expectation, because the next lines call through these pointers
    // and a null one would crash.
    ASSERT_NE(ext::glGenFramebuffers, nullptr);
    GLuint framebuffer = 0;
    ext::glGenFramebuffers(1, &framebuffer);
    // Generating only reserves a name; it becomes a framebuffer object when first bound, so
    // glIsFramebuffer would still be false without this.
    ext::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    EXPECT_TRUE(ext::glIsFramebuffer(framebuffer));
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ext::glDeleteFramebuffers(1, &framebuffer);
    EXPECT_FALSE(ext::glIsFramebuffer(framebuffer));
    EXPECT_NE(ext::glSampleMaski, nullptr);
    // The swap-control family is looked up only when the GL list names it.
    EXPECT_EQ(ext::wglSwapIntervalEXT != nullptr, glListsSwapControl());
    // The program has no use for the tools' family.
    EXPECT_EQ(ext::glGenBuffers, nullptr);
    EXPECT_EQ(ext::glGetQueryObjectui64v, nullptr);
}

TEST(LoadExtensions, RealSwapControlLeavesTheIntervalAtZero) {
    if (!glListsSwapControl()) {
        GTEST_SKIP() << "the GL extension string names no WGL_EXT_swap_control";
    }
    const SwapIntervalFunctions swap = swapIntervalFunctions();
    ASSERT_NE(swap.set, nullptr);
    ASSERT_NE(swap.get, nullptr);
    // The interval is first set to 1 and read back, so the 0 found afterwards must come from
    // loadExtensions and not from a default.
    ASSERT_TRUE(swap.set(1));
    ASSERT_EQ(swap.get(), 1);
    resetState();
    CoutRecorder out;
    loadExtensions(driverInfo());
    EXPECT_EQ(swap.get(), 0);
    EXPECT_NE(out.text().find("Video card supports WGL_EXT_swap_control.\n"), std::string::npos);
}

TEST(LoadExtensions, OneMissingEntryPointMakesTheFamilyUnusable) {
    for (const char* name :
         {"glFramebufferTextureLayer", "glGenFramebuffers", "glIsRenderbuffer"}) {
        resetState();
        // Each round withholds one function of the framebuffer family. One gap is enough to clear
        // the flag, while the multisample family is judged by itself and stays usable.
        missingName = name;
        CoutRecorder out;
        loadExtensions(driverInfo(), lookupLackingOne);
        EXPECT_EQ(out.text(),
                  "Video card does NOT support GL_ARB_framebuffer_object.\n"
                  "Video card supports GL_ARB_texture_multisample.\n" +
                      swapControlLine())
            << name;
        EXPECT_FALSE(hasFramebufferObjects) << name;
        EXPECT_TRUE(hasMultisampleTextures);
        // The others were still looked up and kept.
        EXPECT_NE(ext::glBlitFramebuffer, nullptr);
    }
    // The loop's last round withheld this one, and its failed lookup left the pointer null.
    EXPECT_EQ(ext::glIsRenderbuffer, nullptr);
    missingName = "glSampleMaski";
    resetState();
    CoutRecorder out;
    loadExtensions(driverInfo(), lookupLackingOne);
    EXPECT_EQ(out.text(),
              "Video card supports GL_ARB_framebuffer_object.\n"
              "Video card does NOT support GL_ARB_texture_multisample.\n" +
                  swapControlLine());
    EXPECT_FALSE(hasMultisampleTextures);
}

TEST(LoadExtensions, UnlistedFamiliesStayNullAndSilent) {
    resetState();
    DriverInfo info;
    // The real lookup could find the framebuffer functions, but their family is not listed here,
    // so they stay null and no line is printed, not even a "does NOT support" one.
    info.extensions = {"GL_ARB_texture_multisample"};
    CoutRecorder out;
    loadExtensions(info);
    EXPECT_EQ(out.text(), "Video card supports GL_ARB_texture_multisample.\n");
    EXPECT_TRUE(hasMultisampleTextures);
    EXPECT_FALSE(hasFramebufferObjects);
    EXPECT_EQ(ext::glGenFramebuffers, nullptr);
    EXPECT_EQ(ext::glBindFramebuffer, nullptr);

    DriverInfo none;
    CoutRecorder silent;
    loadExtensions(none);
    EXPECT_EQ(silent.text(), "");
}

TEST(LoadExtensions, UsableSwapControlSetsTheIntervalBeforeItsLine) {
    resetState();
    DriverInfo info;
    info.extensions = {"WGL_EXT_swap_control"};
    CoutRecorder out;
    loadExtensions(info, lookupWithSwapControl);
    // The setter's line standing first shows that the interval is set before support is announced.
    EXPECT_EQ(out.text(), "swap interval 0\nVideo card supports WGL_EXT_swap_control.\n");
    // The log has no separators, so a second call with 0 would have made it "00".
    EXPECT_EQ(swapLog, "0");
    EXPECT_FALSE(hasFramebufferObjects);
}

TEST(LoadExtensions, SwapControlWithoutTheWindowSystemsSupportPrintsNothing) {
    resetState();
    DriverInfo info;
    info.extensions = {"WGL_EXT_swap_control"};
    // Lacking the getter alone rules the WGL control out, whether or not the setter can be found.
    missingName = "wglGetSwapIntervalEXT";
    CoutRecorder out;
    // This server offers no GLX swap control, and a lookup lacking the getter fails the same way.
    loadExtensions(info, lookupLackingOne);
    // Unlike the two GL families, a listed swap control that cannot be used gets no "does NOT
    // support" line.
    EXPECT_EQ(out.text(), "");
}

TEST(LoadBufferAndQueryEntryPoints, FindsWorkingFunctionsAndTellsOfOneMissing) {
    // No DriverInfo is involved: this family is looked up directly, and the result says whether
    // every function was found.
    ASSERT_TRUE(loadBufferAndQueryEntryPoints());
    GLuint buffer = 0;
    ext::glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    ext::glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLfloat data[] = {1, 2, 3};
    ext::glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
    // Calls through a wrong pointer or with a bad buffer would leave an error here. glGetError
    // also reports one left by earlier calls in this context.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ext::glBindBuffer(GL_ARRAY_BUFFER, 0);
    ext::glDeleteBuffers(1, &buffer);

    // The first, one in the middle and the last of the family.
    for (const char* name : {"glGenBuffers", "glGenQueries", "glGetQueryObjectui64v"}) {
        missingName = name;
        EXPECT_FALSE(loadBufferAndQueryEntryPoints(lookupLackingOne)) << name;
        // The others were still looked up and kept.
        EXPECT_NE(ext::glBufferData, nullptr) << name;
        EXPECT_NE(ext::glEndQuery, nullptr) << name;
    }
    // Still null from the last round, which withheld this function; the full load that follows
    // fills it again, so a failed load does not stop a later one.
    EXPECT_EQ(ext::glGetQueryObjectui64v, nullptr);
    EXPECT_TRUE(loadBufferAndQueryEntryPoints());
    EXPECT_NE(ext::glGetQueryObjectui64v, nullptr);
}

}  // namespace
