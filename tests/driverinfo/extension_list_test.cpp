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

}  // namespace
