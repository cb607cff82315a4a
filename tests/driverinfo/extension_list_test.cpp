#include "driverinfo/extension_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Names = std::vector<std::string>;

struct SplitCase {
    const char* name;  // the case's part of the test's name
    const char* text;
    Names names;
};

// The text, escaped, in failure messages and the test list: a tab or line break printed as it is
// would split the list's line in two.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.text));
}

class SplitExtensionText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitExtensionText, GivesExactlyTheNames) {
    Names names;
    appendExtensionNames(GetParam().text, names);
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    DriverStrings, SplitExtensionText,
    ::testing::Values(
        SplitCase{"RunsOfSpacesAndATrailingOne", "GL_A  GL_B GL_C ", {"GL_A", "GL_B", "GL_C"}},
        SplitCase{"LeadingSpaces", "   GL_A", {"GL_A"}}, SplitCase{"Empty", "", {}},
        SplitCase{"SpacesOnly", "     ", {}},
        SplitCase{
            "TabsAndLineBreaksStayInNames", "GL_A\tGL_B GL_C\nGL_D", {"GL_A\tGL_B", "GL_C\nGL_D"}},
        SplitCase{"RepeatedName", "GL_A GL_A", {"GL_A", "GL_A"}},
        SplitCase{"OneName", "GL_ARB_framebuffer_object", {"GL_ARB_framebuffer_object"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitExtensionText, AppendsToWhatTheListHolds) {
    Names names = {"WGL_X"};
    appendExtensionNames("GL_B GL_A", names);
    EXPECT_EQ(names, (Names{"WGL_X", "GL_B", "GL_A"}));
    appendExtensionNames(nullptr, names);
    EXPECT_EQ(names.size(), 3u);
}

// Each expected order written out by hand, byte by byte.
TEST(ExtensionOrder, IsByteOrderWithPrefixesFirst) {
    const struct {
        const char* what;
        Names names;
        Names sorted;
    } cases[] = {
        {"the program's families",
         {"WGL_EXT_swap_control", "GL_ARB_texture_multisample", "gl_lower",
          "GL_ARB_framebuffer_object_more", "GL_ARB_framebuffer_object"},
         {"GL_ARB_framebuffer_object", "GL_ARB_framebuffer_object_more",
          "GL_ARB_texture_multisample", "WGL_EXT_swap_control", "gl_lower"}},
        {"a prefix before what it begins",
         {"GL_ABC", "GL_A", "GL_AB"},
         {"GL_A", "GL_AB", "GL_ABC"}},
        // '3' (0x33) < 'A' (0x41) < 'Z' (0x5A) < '_' (0x5F) < 'a' (0x61)
        {"digits, capitals, underscore, small letters",
         {"GL_a", "GL__", "GL_Z", "GL_A", "GL_3DFX"},
         {"GL_3DFX", "GL_A", "GL_Z", "GL__", "GL_a"}},
        // 0xC3 is negative as a signed char; as a byte it comes after every ASCII one.
        {"bytes above 127 last",
         {"GL_\xC3\xA9", "GL_z", "GL_\x7F", "GL_A"},
         {"GL_A", "GL_z", "GL_\x7F", "GL_\xC3\xA9"}},
        {"equal names stay, side by side",
         {"GL_B", "GL_A", "GL_B", "GL_A"},
         {"GL_A", "GL_A", "GL_B", "GL_B"}},
        {"an empty list", {}, {}},
    };
    for (const auto& c : cases) {
        Names names = c.names;
        sortExtensionNames(names);
        EXPECT_EQ(names, c.sorted) << c.what;
    }
}

}  // namespace
