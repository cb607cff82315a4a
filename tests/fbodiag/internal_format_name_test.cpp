/*
 * Checks the mapping from internal format values to their names, and the hexadecimal text given
 * for other values. The known formats are kept as runs of consecutive values, which the first test
 * walks one by one; the second probes values outside those runs, several of them right at an edge.
 */
#include "fbodiag/internal_format_name.h"

#include <gtest/gtest.h>

namespace {

// A run of consecutive values: only the first is stored, and a name's place in the list gives the
// rest.
struct Group {
    GLenum first;
    std::vector<const char*> names;  // one each for first, first + 1, ...
};

// Written out from the enumerants' published values, not from the GL headers.
const Group GROUPS[] = {
    {0x1901, {"GL_STENCIL_INDEX", "GL_DEPTH_COMPONENT"}},
    {0x1906, {"GL_ALPHA", "GL_RGB", "GL_RGBA", "GL_LUMINANCE", "GL_LUMINANCE_ALPHA"}},
    {0x2A10, {"GL_R3_G3_B2"}},
    {0x803B,
     {"GL_ALPHA4", "GL_ALPHA8", "GL_ALPHA12", "GL_ALPHA16", "GL_LUMINANCE4", "GL_LUMINANCE8",
      "GL_LUMINANCE12", "GL_LUMINANCE16", "GL_LUMINANCE4_ALPHA4", "GL_LUMINANCE6_ALPHA2",
      "GL_LUMINANCE8_ALPHA8", "GL_LUMINANCE12_ALPHA4", "GL_LUMINANCE12_ALPHA12",
      "GL_LUMINANCE16_ALPHA16", "GL_INTENSITY", "GL_INTENSITY4", "GL_INTENSITY8", "GL_INTENSITY12",
      "GL_INTENSITY16"}},
    {0x804F,
     {"GL_RGB4", "GL_RGB5", "GL_RGB8", "GL_RGB10", "GL_RGB12", "GL_RGB16", "GL_RGBA2", "GL_RGBA4",
      "GL_RGB5_A1", "GL_RGBA8", "GL_RGB10_A2", "GL_RGBA12", "GL_RGBA16"}},
    {0x81A5, {"GL_DEPTH_COMPONENT16", "GL_DEPTH_COMPONENT24", "GL_DEPTH_COMPONENT32"}},
    {0x84F9, {"GL_DEPTH_STENCIL"}},
    {0x8814, {"GL_RGBA32F", "GL_RGB32F"}},
    {0x881A, {"GL_RGBA16F", "GL_RGB16F"}},
    {0x88F0, {"GL_DEPTH24_STENCIL8"}},
};

TEST(InternalFormatName, NamesAllFortyNineFormats) {
    size_t named = 0;
    for (const Group& group : GROUPS) {
        for (size_t i = 0; i < group.names.size(); ++i) {
            // In the run from 0x804F, index 9 gives 0x8058, which must be GL_RGBA8.
            const GLenum value = group.first + static_cast<GLenum>(i);
            EXPECT_EQ(internalFormatName(value), group.names[i]) << std::hex << value;
            ++named;
        }
    }
    // Guards the table itself: a row lost from it would otherwise go unnoticed.
    EXPECT_EQ(named, 49u);
}

// 0x1900 lies just below a run, 0x1903 just past one, and 0x805c one past GL_RGBA16. The digits
// come without padding, so 0 reads 0x0.
TEST(InternalFormatName, FallsBackToLowerCaseHex) {
    const struct {
        GLenum value;
        const char* text;
    } cases[] = {
        {0x8D48, "Unknown Format(0x8d48)"},  // GL_STENCIL_INDEX8
        {0x804E, "Unknown Format(0x804e)"},  // between two groups
        {0, "Unknown Format(0x0)"},
        {0x1900, "Unknown Format(0x1900)"},
        {0x1903, "Unknown Format(0x1903)"},
        {0x8058 + 4, "Unknown Format(0x805c)"},
        {0xFFFFFFFF, "Unknown Format(0xffffffff)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(internalFormatName(c.value), c.text);
    }
}

}  // namespace
