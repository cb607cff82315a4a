// The real program's command line: --help and --version answered without a display, and the
// words that neither freeglut nor the program takes named on standard error.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string uniqueName(const char* stem) {
    return uniqueInvocationName(programDirectory(), stem);
}

struct Finished {
    int status;
    std::string out;
    std::string err;
};

// Runs the program with `arguments` and no DISPLAY in its environment until it ends.
Finished runWithoutDisplay(const std::vector<std::string>& arguments) {
    ProgramSession program;
    program.passArguments(arguments);
    program.removeFromEnvironment({"DISPLAY"});
    EXPECT_TRUE(program.start(programPath(), uniqueName("aacube-cli")));
    const int status = program.waitForExit(60);
    return {status, program.standardOutput(), program.standardError()};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ProgramCommandLine, HelpAndVersionNeedNoDisplay) {
    const struct {
        std::vector<std::string> arguments;
        bool help;
    } cases[] = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--version"}, false},
        // The first request counts, wherever it stands among freeglut's options.
        {{"-sync", "--help", "--version"}, true},
        {{"--version", "-h"}, false},
        {{"-display", ":7", "--version"}, false},
        {{"--frobnicate", "-h"}, true},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.arguments) {
            words += " " + word;
        }
        SCOPED_TRACE("aacube" + words);
        const Finished run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (!c.help) {
            EXPECT_EQ(run.out, std::string("aacube ") + AACUBE_EXPECTED_VERSION + "\n");
            continue;
        }
        EXPECT_EQ(run.out.rfind("Usage: aacube", 0), 0u) << run.out;
        for (const char* named :
             {"SPACE", "d or D", "left button drag", "right button drag", "ESC",
              "-geometry WxH+X+Y", "-iconic", "-gldebug", "--version", "LIBGL_ALWAYS_SOFTWARE=1",
              "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample"}) {
            EXPECT_TRUE(contains(run.out, named)) << named;
        }
        // A vendor's driver on Windows ignores Mesa's variables.
        EXPECT_EQ(contains(run.out, "only with Mesa's OpenGL (as under Wine), not a vendor's"),
                  isWindowsProgram())
            << run.out;
        // What freeglut does with these only on X11, where DISPLAY counts too.
        for (const char* x11Only :
             {"-display DISPLAY", "-direct", "-indirect", "-sync", "DISPLAY"}) {
            EXPECT_EQ(contains(run.out, x11Only), !isWindowsProgram()) << x11Only;
        }
        // Readable on an 80-column terminal.
        std::istringstream lines(run.out);
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
}

TEST(ProgramCommandLine, TheValueOfDisplayIsNoRequest) {
    if (isWindowsProgram()) {
        GTEST_SKIP() << "freeglut on Windows takes -display but opens no display by its name";
    }
    // "--help" here names the display to open, and there is none of that name.
    const Finished run = runWithoutDisplay({"-display", "--help"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "aacube: cannot open the display \"--help\" that -display names; check that its X "
              "server runs and lets you in, or name another\n");
}

TEST(ProgramCommandLine, WithoutADisplayOneLineSaysWhichAndWhatToDo) {
    if (isWindowsProgram()) {
        GTEST_SKIP() << "Windows has no display to name";
    }
    const struct {
        std::vector<std::string> environment;  // DISPLAY's entry; none: DISPLAY unset
        const char* err;
    } cases[] = {
        {{},
         "aacube: no display to open, DISPLAY is not set; run aacube in a desktop session, or set "
         "DISPLAY to an X server's display (such as :0)\n"},
        {{"DISPLAY="},
         "aacube: no display to open, DISPLAY is not set; run aacube in a desktop session, or set "
         "DISPLAY to an X server's display (such as :0)\n"},
        {{"DISPLAY=:999999"},
         "aacube: cannot open the display \":999999\" that DISPLAY names; check that its X server "
         "runs and lets you in, or name another\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.empty() ? "DISPLAY unset" : c.environment[0]);
        ProgramSession program;
        if (c.environment.empty()) {
            program.removeFromEnvironment({"DISPLAY"});
        }
        EXPECT_TRUE(program.start(programPath(), uniqueName("aacube-cli"), c.environment));
        EXPECT_EQ(program.waitForExit(60), 1);
        EXPECT_EQ(program.standardOutput(), "");
        EXPECT_EQ(program.standardError(), c.err);
    }
}

// Runs the program with `arguments` until its start-up report is complete, then ends it with ESC;
// its exit status and what it wrote.
Finished startUpWith(const std::vector<std::string>& arguments) {
    ProgramSession program;
    program.passArguments(arguments);
    EXPECT_TRUE(program.start(programPath(), uniqueName("aacube-cli")));
    EXPECT_TRUE(program.waitForWindow(20));
    EXPECT_TRUE(program.waitForOutput("Framebuffer complete.\n", 20));
    EXPECT_TRUE(program.waitForPicture(20));
    program.typeKey(XK_Escape);
    const int status = program.waitForExit(20);
    return {status, program.standardOutput(), program.standardError()};
}

TEST(ProgramCommandLine, UnknownWordsGetALineEachAndTheProgramRunsAsBefore) {
    // -sync is freeglut's, and taken away before the program sees the rest.
    const Finished run = startUpWith({"--frobnicate", "-sync", "extra words"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "aacube: unknown argument \"--frobnicate\"; see aacube --help\n"
              "aacube: unknown argument \"extra words\"; see aacube --help\n");
    // Program.PrintsSupportReportAndCompletenessAtStartUp holds the plain start-up to its text.
    const Finished plain = startUpWith({});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    EXPECT_EQ(run.out, plain.out);
    EXPECT_TRUE(contains(run.out, "Framebuffer complete.\n")) << run.out;
}

}  // namespace
