/*
 * Checks the two version parsers against strings with known answers, then the questions asked of a
 * record that readCapabilities has taken in. The records are filled by hand, so no GL context is
 * needed. glAtLeastOr and glslAtLeast take no record: they answer from the last one read, so
 * readCapabilities must run before them and again after a record changes.
 */
#include "driverinfo/capabilities.h"

#include <gtest/gtest.h>

namespace {

// One string and its expected outcome. When parsed is false the two numbers are not looked at.
struct VersionCase {
    const char* text;
    bool parsed;
    int major;
    int minor;
};

// Takes the parser as a pointer, so both parsers answer to the same rules. The version starts at
// -1, which no row expects, and so reveals whether the parser wrote to it.
void expectParses(bool (*parse)(const char*, GlVersion&), const VersionCase& c) {
    // A null text cannot be streamed into a failure message, so a readable word is shown for it.
    const char* shown = c.text != nullptr ? c.text : "(null)";
    GlVersion version{-1, -1};
    EXPECT_EQ(parse(c.text, version), c.parsed) << shown;
    if (c.parsed) {
        EXPECT_EQ(version.major, c.major) << shown;
        EXPECT_EQ(version.minor, c.minor) << shown;
    } else {
        // Nothing half-read is left behind.
        EXPECT_EQ(version.major, -1) << shown;
        EXPECT_EQ(version.minor, -1) << shown;
    }
}

// The minor part is read as a whole number: "4.10" gives 10, not 1. Reading starts at the first
// character, so a leading space or letter fails.
TEST(Capabilities, ReadsTheGlVersionAsDriversWriteIt) {
    const VersionCase cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5},
        {"4.6.0 NVIDIA 535.54.03", true, 4, 6},
        {"3.3.0 - Build 31.0.101.2111", true, 3, 3},
        {"2.1 ATI-4.8.101", true, 2, 1},
        {"1.1.0", true, 1, 1},
        {"4.10", true, 4, 10},
        {"OpenGL ES 3.0 Mesa 22.3.6", false, 0, 0},
        {"", false, 0, 0},
        {nullptr, false, 0, 0},
        {"4", false, 0, 0},
        {"4.", false, 0, 0},
        {" 4.5", false, 0, 0},
        {"v4.5", false, 0, 0},
    };
    for (const VersionCase& c : cases) {
        expectParses(parseGlVersion, c);
    }
}

// A single minor digit counts as tens, so "1.5" equals "1.50" and gives 50. In "1.0.51" the minor
// is 0 and the third part is ignored.
TEST(Capabilities, ReadsTheShadingLanguageVersionToTwoMinorDigits) {
    const VersionCase cases[] = {
        {"4.50", true, 4, 50},
        {"1.50 NVIDIA via Cg compiler", true, 1, 50},
        {"4.60 - Build 31.0.101.2111", true, 4, 60},
        {"1.5", true, 1, 50},
        {"1.30 Mesa", true, 1, 30},
        {"1.0.51", true, 1, 0},
        {"10.00", true, 10, 0},
        {"OpenGL ES GLSL ES 3.20", false, 0, 0},
        {"", false, 0, 0},
        {nullptr, false, 0, 0},
    };
    for (const VersionCase& c : cases) {
        expectParses(parseGlslVersion, c);
    }
}

// Against 3.3, a request for 4.0 fails by version and passes only through a listed extension,
// whose name must match in full.
TEST(Capabilities, AnswersVersionOrExtensionFromWhatWasRead) {
    DriverInfo info;
    info.version = "3.3 (Core Profile) Mesa 22.3.6";
    info.shadingLanguageVersion = "1.40";
    info.extensions = {"GL_ARB_gpu_shader5", "GL_ARB_sample_shading"};
    readCapabilities(info);
    EXPECT_TRUE(glAtLeastOr(3, 3, nullptr));
    EXPECT_TRUE(glAtLeastOr(2, 1, nullptr));
    EXPECT_FALSE(glAtLeastOr(3, 4, nullptr));
    EXPECT_FALSE(glAtLeastOr(4, 0, nullptr));
    EXPECT_TRUE(glAtLeastOr(4, 0, "GL_ARB_sample_shading"));
    EXPECT_FALSE(glAtLeastOr(4, 0, "GL_ARB_sample"));
    EXPECT_TRUE(glslAtLeast(1, 40));
    EXPECT_FALSE(glslAtLeast(1, 50));

    // A driver that names no version answers by its extensions alone, and nothing is kept from
    // the one read before.
    info.version = "OpenGL ES 3.0 Mesa";
    info.shadingLanguageVersion = "";
    info.extensions = {};
    readCapabilities(info);
    EXPECT_FALSE(glAtLeastOr(1, 0, nullptr));
    EXPECT_FALSE(glAtLeastOr(4, 0, "GL_ARB_sample_shading"));
    EXPECT_FALSE(glslAtLeast(1, 0));
}

}  // namespace
