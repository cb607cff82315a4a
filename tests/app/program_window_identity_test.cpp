// The real program's window as the desktop sees it: its class, the process behind it and its
// icon, read off the window by xprop and by Xlib.
#include "image_png.h"
#include "support/program_session.h"

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What `command` writes on standard output.
std::string outputOf(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, n);
    }
    pclose(pipe);
    return text;
}

// The value of `key` in the desktop entry.
std::string desktopEntryValue(const std::string& key) {
    std::ifstream entry(AACUBE_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(entry, line)) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// The committed icon of that size, as _NET_WM_ICON holds it: width, height, 0xAARRGGBB pixels.
std::vector<std::uint32_t> committedIcon(int size) {
    const std::string path =
        std::string(AACUBE_ICON_DIR) + "/aacube-" + std::to_string(size) + ".png";
    std::vector<std::uint32_t> icon;
    const Image image = readPng(path);
    if (!isWellFormed(image)) {
        ADD_FAILURE() << "cannot read " << path;
        return icon;
    }
    icon = {static_cast<std::uint32_t>(image.width), static_cast<std::uint32_t>(image.height)};
    for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
        const unsigned char* rgba = &image.rgba[p];
        icon.push_back(std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
                       std::uint32_t{rgba[1]} << 8 | rgba[2]);
    }
    return icon;
}

// The window's _NET_WM_ICON as 32-bit values (Xlib hands them over as longs).
std::vector<std::uint32_t> windowIcon(unsigned long window) {
    std::vector<std::uint32_t> values;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return values;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                           1L << 20, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(display);
    return values;
}

TEST(ProgramWindowIdentity, TheWindowCarriesItsClassProcessAndIcon) {
    if (isWindowsProgram()) {
        GTEST_SKIP() << "Wine gives a Windows program's window its own class, process and icon";
    }
    ProgramSession program;
    const std::string name = uniqueInvocationName(programDirectory(), "aacube-identity");
    ASSERT_TRUE(program.start(programPath(), name));
    ASSERT_TRUE(program.waitForWindow(20));
    ASSERT_TRUE(program.waitForOutput("Framebuffer complete.\n", 20));

    char window[32];
    std::snprintf(window, sizeof window, "0x%lx", program.window());
    const std::string said = outputOf(std::string(AACUBE_XPROP) + " -id " + window +
                                      " WM_CLASS _NET_WM_PID _NET_WM_ICON");
    const std::string windowClass = desktopEntryValue("StartupWMClass");
    ASSERT_NE(windowClass, "");
    EXPECT_EQ(said.rfind("WM_CLASS(STRING) = \"aacube\", \"" + windowClass + "\"\n", 0), 0u)
        << said;
    EXPECT_NE(said.find("\n_NET_WM_PID(CARDINAL) = " + std::to_string(program.pid()) + "\n"),
              std::string::npos)
        << said;
    std::string::size_type at = said.find("\n_NET_WM_ICON(CARDINAL) = ");
    EXPECT_NE(at, std::string::npos) << said;
    std::vector<std::uint32_t> expected;
    for (int size : {16, 32, 48, 64}) {
        const std::string heading =
            "Icon (" + std::to_string(size) + " x " + std::to_string(size) + "):";
        at = said.find(heading, at);
        EXPECT_NE(at, std::string::npos) << heading << "\n" << said;
        const std::vector<std::uint32_t> icon = committedIcon(size);
        expected.insert(expected.end(), icon.begin(), icon.end());
    }
    // Pixel for pixel the committed icons, in that order.
    EXPECT_TRUE(windowIcon(program.window()) == expected);

    // All of that leaves the title and the start-up as they were.
    EXPECT_EQ(program.title(), name);
    program.typeKey(XK_Escape);
    EXPECT_EQ(program.waitForExit(20), 0);
    EXPECT_EQ(program.standardError(), "");
}

}  // namespace
