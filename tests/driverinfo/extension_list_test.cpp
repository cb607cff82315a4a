#include "driverinfo/extension_list.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Names names;
};

class SplitExtensionText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitExtensionText, GivesExactlyTheNames) {
    Names names;
    appendExtensionNames(GetParam().text, names);
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    DriverStrings, SplitExtensionText,
    ::testing::Values(SplitCase{"GL_A  GL_B GL_C ", {"GL_A", "GL_B", "GL_C"}},
                      SplitCase{"   GL_A", {"GL_A"}}, SplitCase{"", {}}, SplitCase{"     ", {}},
                      SplitCase{"GL_A\tGL_B GL_C\nGL_D", {"GL_A\tGL_B", "GL_C\nGL_D"}},
                      SplitCase{"GL_A GL_A", {"GL_A", "GL_A"}},
                      SplitCase{"GL_ARB_framebuffer_object", {"GL_ARB_framebuffer_object"}}));

TEST(SplitExtensionText, AppendsToWhatTheListHolds) {
    Names names = {"WGL_X"};
    appendExtensionNames("GL_B GL_A", names);
    EXPECT_EQ(names, (Names{"WGL_X", "GL_B", "GL_A"}));
    appendExtensionNames(nullptr, names);
    EXPECT_EQ(names.size(), 3u);
}

}  // namespace
