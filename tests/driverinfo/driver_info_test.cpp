/*
 * Tests the driver record from both ends: collect is compared with what the live GL context
 * answers, and print with the exact text of the report. Only the collect tests need a current
 * context, and passing a device context widens the list of names they get. The lookup, fallback
 * and report tests work on records filled by hand, so their results do not depend on the driver.
 */
#include "driverinfo/driver_info.h"

#include "support/cout_recorder.h"
#include "support/window_system.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The record is const, so this also holds hasExtension to being callable without changing it.
TEST(DriverInfo, NewRecordIsEmptyAndFindsNothing) {
    const DriverInfo info;
    EXPECT_TRUE(info.vendor.empty());
    EXPECT_TRUE(info.shadingLanguageVersion.empty());
    EXPECT_TRUE(info.extensions.empty());
    EXPECT_EQ(info.maxTextureSize, 0);
    EXPECT_EQ(info.stencilBits, 0);
    EXPECT_FALSE(info.hasExtension("GL_ARB_framebuffer_object"));
}

TEST(DriverInfo, CollectFillsTheRecordFromTheCurrentContext) {
    DriverInfo info;
    info.collect(nullptr);
    EXPECT_EQ(info.vendor, reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    // Ties the test to Mesa's software renderer; under another driver this line fails.
    EXPECT_NE(info.renderer.find("llvmpipe"), std::string::npos) << info.renderer;
    EXPECT_EQ(info.version, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    EXPECT_FALSE(info.shadingLanguageVersion.empty());
    EXPECT_TRUE(std::is_sorted(info.extensions.begin(), info.extensions.end()));
    EXPECT_TRUE(info.hasExtension("GL_ARB_framebuffer_object"));
    EXPECT_TRUE(info.hasExtension("GL_ARB_texture_multisample"));
    // An extension string may end in a space, and splitting it there must not yield an empty name.
    EXPECT_EQ(std::count(info.extensions.begin(), info.extensions.end(), std::string()), 0);
    // No device context: only what the GL extension string names.
    const std::string glList =
        std::string(" ") + reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)) + " ";
    // Both the list and the name are padded with spaces, so only whole names match: " GL_A " is
    // not found in " GL_AB ".
    for (const std::string& name : info.extensions) {
        EXPECT_NE(glList.find(" " + name + " "), std::string::npos) << name;
    }
    // The bit counts are exact because they belong to the context the tests run in, while the
    // limits below are lower bounds that a better driver may exceed.
    EXPECT_EQ(info.redBits, 8);
    EXPECT_EQ(info.depthBits, 24);
    EXPECT_EQ(info.stencilBits, 8);
    // 256 is the side of the program's render target. The bounds after it are the minimums that
    // the GL standard promises.
    EXPECT_GE(info.maxTextureSize, 256);
    EXPECT_GE(info.maxLights, 8);
    EXPECT_GE(info.maxClipPlanes, 6);
    EXPECT_GE(info.maxModelviewStackDepth, 32);
    EXPECT_GE(info.maxProjectionStackDepth, 2);
    EXPECT_GE(info.maxAttribStackDepth, 16);
    EXPECT_GE(info.maxTextureStackDepth, 2);
}

// Both records come from the same context and differ only in the argument, so the extra names are
// due to the device context.
TEST(DriverInfo, DeviceContextAddsTheWindowSystemNamesSorted) {
    DriverInfo withDisplay;
    withDisplay.collect(currentDeviceContext());
    DriverInfo without;
    without.collect(nullptr);
    EXPECT_GT(withDisplay.extensions.size(), without.extensions.size());
    EXPECT_TRUE(withDisplay.hasExtension(WINDOW_SYSTEM_ONLY_EXTENSION));
    EXPECT_FALSE(without.hasExtension(WINDOW_SYSTEM_ONLY_EXTENSION));
    // The added names must be sorted in among the GL ones, not put after them.
    EXPECT_TRUE(std::is_sorted(withDisplay.extensions.begin(), withDisplay.extensions.end()));
}

// The list holds one name twice, and the lookup must cope with that. Case and a trailing space
// count, and the empty name is not found although it is a prefix of every entry.
TEST(DriverInfo, HasExtensionMatchesWholeNamesOnly) {
    DriverInfo info;
    info.extensions = {"GL_ARB_framebuffer_object", "GL_ARB_framebuffer_object",
                       "GL_ARB_texture_multisample"};
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"GL_ARB_framebuffer_object", true},  {"GL_ARB_framebuffer_object", true},
        {"GL_ARB_framebuf", false},  // a proper prefix
        {"GL_ARB_FRAMEBUFFER_OBJECT", false}, {"GL_ARB_framebuffer_object ", false},
        {"GL_ARB_texture_multisample", true}, {"", false},
    };
    for (const auto& c : cases) {
        // The quotes make a trailing space visible in the failure message.
        EXPECT_EQ(info.hasExtension(c.name), c.found) << '"' << c.name << '"';
    }
}

// collect does not clear the list, so a record meant to hold each name once must be collected only
// once. The whole list is sorted again: A, B becomes A, A, B, B, which is why the first two
// entries are equal.
TEST(DriverInfo, CollectAppendsTheNamesAgainOnASecondCall) {
    DriverInfo info;
    info.collect(nullptr);
    const size_t once = info.extensions.size();
    info.collect(nullptr);
    EXPECT_EQ(info.extensions.size(), 2 * once);
    EXPECT_EQ(info.extensions[0], info.extensions[1]);
}

// A version that is present wins. Without one, the old extension stands for "1.0.51", but only
// under its full name: the entry ending in 1000 merely begins with it and gives an empty result.
TEST(ShadingLanguageVersion, FallsBackOnlyForTheOldExtension) {
    EXPECT_EQ(shadingLanguageVersionOf("4.50", {}), "4.50");
    EXPECT_EQ(shadingLanguageVersionOf("", {"GL_A", "GL_ARB_shading_language_100"}), "1.0.51");
    EXPECT_EQ(shadingLanguageVersionOf("", {"GL_ARB_shading_language_1000"}), "");
    EXPECT_EQ(shadingLanguageVersionOf("", {}), "");
}

// GoogleTest allows one capture of standard output at a time, so this must not be called while
// another is open.
std::string printed(const DriverInfo& info) {
    ::testing::internal::CaptureStdout();
    info.print();
    return ::testing::internal::GetCapturedStdout();
}

// The shading language version and the extensions are left empty; a test that needs extensions
// adds them to its copy.
DriverInfo sampleRecord() {
    DriverInfo info;
    info.vendor = "Vendor X";
    info.renderer = "Renderer Y";
    info.version = "2.1";
    info.redBits = 8;
    info.greenBits = 8;
    info.blueBits = 8;
    info.alphaBits = 0;
    info.depthBits = 24;
    info.stencilBits = 8;
    info.maxTextureSize = 16;
    info.maxLights = 8;
    info.maxClipPlanes = 6;
    info.maxModelviewStackDepth = 32;
    info.maxProjectionStackDepth = 4;
    info.maxAttribStackDepth = 16;
    info.maxTextureStackDepth = 10;
    return info;
}

// The report for sampleRecord up to the extension count, so the two must change together. The GLSL
// line ends in a space because that field is empty, and the texture size of 16 is printed as
// 16x16.
const char* const REPORT_HEAD =
    "\n"
    "OpenGL Driver Info\n"
    "==================\n"
    "Vendor: Vendor X\n"
    "Version: 2.1\n"
    "GLSL Version: \n"
    "Renderer: Renderer Y\n"
    "\n"
    "Color Bits(R,G,B,A): (8, 8, 8, 0)\n"
    "Depth Bits: 24\n"
    "Stencil Bits: 8\n"
    "\n"
    "Max Texture Size: 16x16\n"
    "Max Lights: 8\n"
    "Max Clip Planes: 6\n"
    "Max Modelview Matrix Stacks: 32\n"
    "Max Projection Matrix Stacks: 4\n"
    "Max Attribute Stacks: 16\n"
    "Max Texture Stacks: 10\n"
    "\n";
// The rules around the extension list: the short one stands under the count, the long one closes
// the list.
const std::string LINE_30(30, '=');
const std::string LINE_70(70, '=');

TEST(DriverReport, EmptyListPrintsZeroAndTheTwoRulesTogether) {
    EXPECT_EQ(printed(sampleRecord()), std::string(REPORT_HEAD) +
                                           "Total Number of Extensions: 0\n" + LINE_30 + "\n" +
                                           LINE_70 + "\n\n");
}

// print neither sorts nor drops repeats: the count of 3 includes both copies of GL_B.
TEST(DriverReport, ListsEveryEntryInOrderDuplicatesIncluded) {
    DriverInfo info = sampleRecord();
    info.extensions = {"GL_A", "GL_B", "GL_B"};
    EXPECT_EQ(printed(info), std::string(REPORT_HEAD) + "Total Number of Extensions: 3\n" +
                                 LINE_30 + "\nGL_A\nGL_B\nGL_B\n" + LINE_70 + "\n\n");
}

TEST(DriverReport, PutsEachFieldInItsPlaceAndFlushesOnceComplete) {
    // Every field different from every other, so that no value can stand in for another.
    DriverInfo info;
    info.vendor = "Vendor V";
    info.renderer = "Renderer R";
    info.version = "4.5 Build 17";
    info.shadingLanguageVersion = "4.50 Shading";
    // Not in alphabetical order, so a print that sorted the names would fail the comparison.
    info.extensions = {"GL_B_second", "GL_A_first"};
    info.redBits = 5;
    info.greenBits = 6;
    info.blueBits = 4;
    info.alphaBits = 1;
    info.depthBits = 24;
    info.stencilBits = 8;
    info.maxTextureSize = 16384;
    info.maxLights = 9;
    info.maxClipPlanes = 7;
    info.maxModelviewStackDepth = 33;
    info.maxProjectionStackDepth = 3;
    info.maxAttribStackDepth = 17;
    info.maxTextureStackDepth = 11;
    // Used in place of the printed helper because the number of flushes matters here as well as
    // the text.
    CoutRecorder out;
    info.print();
    EXPECT_EQ(out.text(),
              "\n"
              "OpenGL Driver Info\n"
              "==================\n"
              "Vendor: Vendor V\n"
              "Version: 4.5 Build 17\n"
              "GLSL Version: 4.50 Shading\n"
              "Renderer: Renderer R\n"
              "\n"
              "Color Bits(R,G,B,A): (5, 6, 4, 1)\n"
              "Depth Bits: 24\n"
              "Stencil Bits: 8\n"
              "\n"
              "Max Texture Size: 16384x16384\n"
              "Max Lights: 9\n"
              "Max Clip Planes: 7\n"
              "Max Modelview Matrix Stacks: 33\n"
              "Max Projection Matrix Stacks: 3\n"
              "Max Attribute Stacks: 17\n"
              "Max Texture Stacks: 11\n"
              "\n"
              "Total Number of Extensions: 2\n" +
                  LINE_30 + "\nGL_B_second\nGL_A_first\n" + LINE_70 + "\n\n");
    // The whole report reaches standard output at once, when it is complete.
    ASSERT_EQ(out.flushes().size(), 1u);
    EXPECT_EQ(out.flushes().back(), out.text());
}

}  // namespace
