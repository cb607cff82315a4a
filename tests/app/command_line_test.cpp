// The help text for each window system, and the reading of the command line, which is the same
// on both.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The terms of a help section: the first word of each line indented by exactly two spaces,
// between the section's heading and the next blank line.
std::vector<std::string> termsUnder(const std::string& help, const std::string& heading) {
    std::vector<std::string> terms;
    std::istringstream lines(help);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line == heading) {
            inside = true;
        } else if (inside && line.empty()) {
            // Only a blank line after the heading ends the section; blank lines before it are
            // passed over.
            break;
        } else if (inside && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            // A wrapped meaning is indented deeper, has a space at index 2 and never gets here.
            // For "  --help, -h" the next space is at 9, so 7 characters are taken and the comma
            // stays in the term. Without a later space the count becomes huge and substr stops at
            // the end of the line.
            terms.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return terms;
}

using Terms = std::vector<std::string>;

TEST(CommandLineHelp, ListsWhatFreeglutAndTheEnvironmentDoOnEachWindowSystem) {
    const struct {
        WindowSystem system;
        Terms freeglutOptions;
        Terms environment;
        const char* exitStatus;
    } cases[] = {
        {WindowSystem::X11,
         {"-display", "-geometry", "-direct", "-indirect", "-iconic", "-gldebug", "-sync"},
         {"DISPLAY", "LIBGL_ALWAYS_SOFTWARE=1",
          "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
         "--version; 1 when freeglut cannot open the display or a window.\n"},
        {WindowSystem::Windows,
         {"-geometry", "-iconic", "-gldebug"},
         {"LIBGL_ALWAYS_SOFTWARE=1", "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"},
         "--version; 1 when freeglut cannot open a window.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system == WindowSystem::X11 ? "X11" : "Windows");
        const std::string help = helpText(c.system);
        // The vectors are compared whole, so an added, dropped or reordered term fails as well as
        // a changed one.
        EXPECT_EQ(termsUnder(help, "Options that freeglut takes:"), c.freeglutOptions) << help;
        EXPECT_EQ(termsUnder(help, "Environment:"), c.environment) << help;
        EXPECT_EQ(termsUnder(help, "Options:"), (Terms{"--help,", "--version"}));
        EXPECT_FALSE(termsUnder(help, "Keys and mouse:").empty());
        const std::string ending = c.exitStatus;
        // The sizes are unsigned: if the help were shorter than the ending, the subtraction below
        // would wrap and substr would throw. The assertion ends the test first.
        ASSERT_GE(help.size(), ending.size());
        // The comparison is anchored to the last character, so the exit status has to close the
        // text, final newline included.
        EXPECT_EQ(help.substr(help.size() - ending.size()), ending);
        std::istringstream lines(help);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
}

TEST(CommandLineHelp, WindowsTextNamesNoXDisplay) {
    const std::string help = helpText(WindowSystem::Windows);
    for (const char* word : {"DISPLAY", "-display", "-sync", "-direct", "-indirect", " X "}) {
        // The search is for substrings, so the lone X carries a space on each side to leave words
        // containing that letter alone. "-direct" does not occur inside "-indirect", hence both
        // are listed.
        EXPECT_EQ(help.find(word), std::string::npos) << word;
    }
}

TEST(CommandLineHelp, OnWindowsMesasVariablesSayTheyNeedMesa) {
    const std::string marker = "only with Mesa's OpenGL (as under Wine), not a vendor's driver:";
    // The words, whatever lines they were wrapped into.
    std::istringstream words(helpText(WindowSystem::Windows));
    std::string windows;
    for (std::string word; words >> word;) {
        // One space after each word undoes the wrapping, so the marker matches even when a line
        // break fell inside it.
        windows += word + " ";
    }
    size_t count = 0;
    // Each search resumes one character past the last match, which keeps the loop moving until
    // find returns npos.
    for (size_t at = windows.find(marker); at != std::string::npos;
         at = windows.find(marker, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << windows;
    EXPECT_EQ(helpText(WindowSystem::X11).find(marker), std::string::npos);
}

TEST(CommandLineHelp, ThisBuildShowsItsOwnWindowSystemsText) {
#ifdef _WIN32
    EXPECT_EQ(helpText(), helpText(WindowSystem::Windows));
#else
    EXPECT_EQ(helpText(), helpText(WindowSystem::X11));
#endif
}

CommandLineRequest requestOf(std::vector<std::string> words) {
    // The program name has to go in before any pointer is taken, because inserting can move the
    // strings. The vector is a copy of the caller's, which gives argv writable characters that
    // live until the call returns.
    words.insert(words.begin(), "aacube");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(&word[0]);
    }
    // As in main, argv ends with a null that argc does not count: for {"--help"} argc is 2 and
    // argv holds three pointers.
    argv.push_back(nullptr);
    return commandLineRequest(static_cast<int>(words.size()), argv.data());
}

// freeglut takes -display's value on Windows too, so it is no request there either.
TEST(CommandLineRequest, FirstRequestCountsAndOptionValuesAreNone) {
    // A word standing as the value of -display or -geometry is skipped, so "-geometry --version
    // -h" asks for help, while "-sync --version" asks for the version because -sync takes no
    // value. An unknown option is no request and leaves Run.
    const struct {
        std::vector<std::string> words;
        CommandLineRequest expected;
    } cases[] = {
        {{}, CommandLineRequest::Run},
        {{"--help"}, CommandLineRequest::Help},
        {{"-h", "--version"}, CommandLineRequest::Help},
        {{"--version", "--help"}, CommandLineRequest::Version},
        {{"-display", "--help"}, CommandLineRequest::Run},
        {{"-geometry", "--version", "-h"}, CommandLineRequest::Help},
        {{"-sync", "--version"}, CommandLineRequest::Version},
        {{"--frobnicate"}, CommandLineRequest::Run},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.words) {
            words += " " + word;
        }
        SCOPED_TRACE("aacube" + words);
        EXPECT_EQ(requestOf(c.words), c.expected);
    }
}

}  // namespace
