// How the program tests read what a Windows program wrote.
#include "support/program_session.h"

#include <gtest/gtest.h>

namespace {

TEST(FromWindowsText, ReadsCrLfAsLineBreaksAndShowsABareLf) {
    EXPECT_EQ(fromWindowsText("one\r\ntwo\r\n"), "one\ntwo\n");
    // The first LF follows "e" rather than a CR, so it is marked; the second has its CR and is
    // not.
    EXPECT_EQ(fromWindowsText("one\ntwo\r\n"), "one<LF>\ntwo\n");
    EXPECT_EQ(fromWindowsText("\n"), "<LF>\n");
    // A CR without an LF after it is kept, including one that ends the text.
    EXPECT_EQ(fromWindowsText("a\rb\r"), "a\rb\r");
    EXPECT_EQ(fromWindowsText(""), "");
}

TEST(WithoutFreeglutWarnings, DropsOnlyTheDisplayNameWarning) {
    const std::string warning =
        "freeglut (Z:\\b\\aacube.exe): fgPlatformInitialize: CreateDC failed, Screen size info "
        "may be incorrect\r\n"
        "This is quite likely caused by a bad '-display' parameter\r\n";
    EXPECT_EQ(withoutFreeglutWarnings(warning), "");
    // The neighbouring lines survive with their own line ends, which shows that the filter removes
    // whole lines and nothing around them.
    EXPECT_EQ(withoutFreeglutWarnings("ours\n" + warning + "also ours\n"), "ours\nalso ours\n");
    // The second line alone, or another freeglut warning, is not that warning.
    EXPECT_EQ(
        withoutFreeglutWarnings("This is quite likely caused by a bad '-display' parameter\n"),
        "This is quite likely caused by a bad '-display' parameter\n");
    // It has the "freeglut (" prefix but not the expected ending; both are needed to open a
    // warning.
    EXPECT_EQ(withoutFreeglutWarnings("freeglut (a): glutInit: something else\n"),
              "freeglut (a): glutInit: something else\n");
    // The last line is kept without a line break being added.
    EXPECT_EQ(withoutFreeglutWarnings("no line break"), "no line break");
}

TEST(WinePath, IsThePathOnDriveZWithBackslashes) {
    EXPECT_EQ(winePath("/work/build/aacube-1.exe"), "Z:\\work\\build\\aacube-1.exe");
}

}  // namespace
