// The start-up step's swap interval over GLX, whose drivers never list WGL_EXT_swap_control: the
// display's own list offers the GLX swap controls instead.
#include "app/extensions.h"

#include "shared/state.h"
#include "support/cout_recorder.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros would clash with its names.
#include "support/fake_display_swap_control.h"

#include <cstring>
#include <string>

namespace {

DriverInfo driverInfo() {
    DriverInfo info;
    info.collect(nullptr);
    return info;
}

TEST(LoadExtensions, SetsTheIntervalToZeroSilentlyThroughTheDisplaysSwapControl) {
    // The last row's name merely begins with GLX_EXT_swap_control. Its empty log shows that names
    // are matched whole, where a plain substring search would have set the interval.
    const struct {
        const char* offered;
        const char* calls;
    } cases[] = {
        {"GLX_ARB_create_context GLX_EXT_swap_control", "EXT 0\n"},
        {"GLX_MESA_swap_control GLX_ARB_create_context", "MESA 0\n"},
        {"GLX_SGI_swap_control", "SGI 0\n"},
        {"GLX_EXT_swap_control_tear", ""},
    };
    for (const auto& c : cases) {
        resetState();
        fake_display::offered = c.offered;
        // The log is shared by all rows and only grows, so it is emptied before each load;
        // otherwise the second row would compare against "EXT 0" as well.
        fake_display::calls.clear();
        CoutRecorder out;
        loadExtensions(driverInfo(), fake_display::lookUpWithFakeDisplay);
        EXPECT_EQ(fake_display::calls, c.calls) << c.offered;
        EXPECT_EQ(out.text(),
                  "Video card supports GL_ARB_framebuffer_object.\n"
                  "Video card supports GL_ARB_texture_multisample.\n")
            << c.offered;
    }
}

BOOL recordWglSwapInterval(int interval) {
    // Writes to the same log as the fake display's functions, so one comparison shows both which
    // control was called and that no other was.
    fake_display::calls += "WGL " + std::to_string(interval) + "\n";
    return 1;
}

int reportWglSwapInterval() {
    return 0;
}

PROC lookUpWithBothSwapControls(const char* name) {
    if (std::strcmp(name, "wglSwapIntervalEXT") == 0) {
        return reinterpret_cast<PROC>(&recordWglSwapInterval);
    }
    if (std::strcmp(name, "wglGetSwapIntervalEXT") == 0) {
        return reinterpret_cast<PROC>(&reportWglSwapInterval);
    }
    return fake_display::lookUpWithFakeDisplay(name);
}

TEST(LoadExtensions, AListedWglSwapControlLeavesTheDisplaysAlone) {
    resetState();
    fake_display::offered = "GLX_EXT_swap_control";
    fake_display::calls.clear();
    DriverInfo info;
    // The list is written by hand and names just this extension, which is why no line about
    // framebuffer objects or multisample textures is expected below.
    info.extensions = {"WGL_EXT_swap_control"};
    CoutRecorder out;
    loadExtensions(info, lookUpWithBothSwapControls);
    // The display offers a usable control too, so an "EXT 0" line would appear here if both routes
    // were taken.
    EXPECT_EQ(fake_display::calls, "WGL 0\n");
    EXPECT_EQ(out.text(), "Video card supports WGL_EXT_swap_control.\n");
}

}  // namespace
