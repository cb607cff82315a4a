// aacube-bench's command line: what each shape of argument asks for, the one line a bad one gets,
// and the real bench answering before it opens a window.
#include "bench_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. runBench copies the entries into the child's
// environment.
extern char** environ;
#endif

namespace {

// Parses the words as main would receive them: the program name first and a null pointer last. The
// array borrows each word's characters, so the words must stay alive and unchanged during the
// call.
BenchCommandLine read(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"aacube-bench"};
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    argv.push_back(nullptr);
    // The closing null is not part of argc: two words make four entries and an argc of 3.
    return readBenchArguments(static_cast<int>(argv.size()) - 1, argv.data());
}

// Brackets keep empty words and words with spaces apart in a failure message: "--csv" followed by
// an empty word reads "aacube-bench [--csv] []".
std::string joined(const std::vector<std::string>& words) {
    std::string text = "aacube-bench";
    for (const std::string& word : words) {
        text += " [" + word + "]";
    }
    return text;
}

// Pins the exact wording for each kind of mistake: an unknown option, a stray argument, a value
// missing, malformed or out of range, and a value given to an option that takes none.
TEST(BenchArguments, EachBadArgumentIsNamedWithWhatWasExpected) {
    // Some borders between the kinds are easy to move by accident. A lone "-" is an argument, but
    // "--" is an unknown option and does not end the options. An unknown option is named without
    // its "=3". A word after --frames is taken as its number even when it is itself an option, so
    // "--frames --csv" complains of the value "--csv", while "--frames" at the very end complains
    // that nothing follows.
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "aacube-bench: unknown option \"--bogus\""},
        {{"-x"}, "aacube-bench: unknown option \"-x\""},
        {{"--bogus=3"}, "aacube-bench: unknown option \"--bogus\""},
        {{"--"}, "aacube-bench: unknown option \"--\""},
        {{"--frame", "5"}, "aacube-bench: unknown option \"--frame\""},
        {{"extra"}, "aacube-bench: unexpected argument \"extra\"; it takes options only"},
        {{"-"}, "aacube-bench: unexpected argument \"-\"; it takes options only"},
        {{""}, "aacube-bench: unexpected argument \"\"; it takes options only"},
        {{"--frames"},
         "aacube-bench: --frames takes a whole number of at least 1, and none "
         "follows it"},
        {{"--warmup"},
         "aacube-bench: --warmup takes a whole number of at least 0, and none "
         "follows it"},
        {{"--csv"}, "aacube-bench: --csv takes a file name, and none follows it"},
        {{"--quality-only", "--quality-table"},
         "aacube-bench: --quality-table takes a file name, and none follows it"},
        {{"--frames", "abc"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"abc\""},
        {{"--frames", "0"}, "aacube-bench: --frames takes a whole number of at least 1, not \"0\""},
        {{"--frames", "000"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"000\""},
        {{"--frames", "-5"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"-5\""},
        {{"--warmup", "-1"},
         "aacube-bench: --warmup takes a whole number of at least 0, not \"-1\""},
        {{"--frames", "+5"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"+5\""},
        {{"--frames", " 5"},
         "aacube-bench: --frames takes a whole number of at least 1, not \" 5\""},
        {{"--frames", "5x"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"5x\""},
        {{"--frames", "2.5"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"2.5\""},
        {{"--frames", ""}, "aacube-bench: --frames takes a whole number of at least 1, not \"\""},
        {{"--frames="}, "aacube-bench: --frames takes a whole number of at least 1, not \"\""},
        {{"--frames=ten"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"ten\""},
        {{"--frames", "1000001"},
         "aacube-bench: --frames takes a whole number of at most 1000000, not \"1000001\""},
        // The value is held to the limit, whatever its zeros make of its length.
        {{"--frames", "00001000001"},
         "aacube-bench: --frames takes a whole number of at most 1000000, not \"00001000001\""},
        {{"--warmup", "99999999999999999999999"},
         "aacube-bench: --warmup takes a whole number of at most 1000000, not "
         "\"99999999999999999999999\""},
        {{"--frames", "--csv", "x.csv"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"--csv\""},
        {{"--csv", ""}, "aacube-bench: --csv takes a file name, not \"\""},
        {{"--quality-table="}, "aacube-bench: --quality-table takes a file name, not \"\""},
        {{"--quality-only=yes"}, "aacube-bench: --quality-only takes no value, not \"yes\""},
        {{"--help=all"}, "aacube-bench: --help takes no value, not \"all\""},
        {{"--version="}, "aacube-bench: --version takes no value, not \"\""},
        // The first bad word is the one named, and what follows it is not looked at.
        {{"--frames", "10", "--fast", "--help"}, "aacube-bench: unknown option \"--fast\""},
    };
    for (const auto& c : cases) {
        // Names the command line in the message of any check that fails in this turn of the loop.
        SCOPED_TRACE(joined(c.words));
        const BenchCommandLine line = read(c.words);
        EXPECT_EQ(line.request, BenchRequest::Refused);
        EXPECT_EQ(line.error, c.error);
    }
}

// The first row, without words, fixes the defaults: 300 frames, 30 warmup frames, no files and
// quality-only off. The other rows repeat those defaults for what they do not set, so an option
// that disturbs another one fails here too.
TEST(BenchArguments, GoodCommandLinesGiveTheirOptions) {
    // Both "--name value" and "--name=value" are accepted, and the split is at the first "=", so
    // "--csv=x=y" names the file "x=y". The limit itself is allowed: 1000000 passes here and
    // 1000001 is refused above. A repeated option keeps its last value, 6 after 5.
    const struct {
        std::vector<std::string> words;
        int frames;
        int warmup;
        const char* csv;
        const char* qualityTable;
        bool qualityOnly;
    } cases[] = {
        {{}, 300, 30, "", "", false},
        {{"--frames", "1"}, 1, 30, "", "", false},
        {{"--frames=1000000"}, 1000000, 30, "", "", false},
        {{"--frames", "007"}, 7, 30, "", "", false},
        // More leading zeros than the limit has digits.
        {{"--frames", "00000300"}, 300, 30, "", "", false},
        {{"--warmup=000000000030"}, 300, 30, "", "", false},
        {{"--frames", "00001000000"}, 1000000, 30, "", "", false},
        {{"--warmup", "0"}, 300, 0, "", "", false},
        {{"--frames", "5", "--frames", "6"}, 6, 30, "", "", false},
        {{"--csv", "a b.csv", "--quality-table=q.md"}, 300, 30, "a b.csv", "q.md", false},
        // A file name is taken as it is, even one that looks like an option.
        {{"--csv", "--frames"}, 300, 30, "--frames", "", false},
        {{"--csv=x=y"}, 300, 30, "x=y", "", false},
        {{"--quality-only", "--warmup=2"}, 300, 2, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.words));
        const BenchCommandLine line = read(c.words);
        // If a good line is refused, the parser's own error tells why.
        EXPECT_EQ(line.request, BenchRequest::Run) << line.error;
        EXPECT_EQ(line.options.frames, c.frames);
        EXPECT_EQ(line.options.warmup, c.warmup);
        EXPECT_EQ(line.options.csvPath, c.csv);
        EXPECT_EQ(line.options.qualityTablePath, c.qualityTable);
        EXPECT_EQ(line.options.qualityOnly, c.qualityOnly);
    }
}

// Neither option conflicts with the other: the last one given wins, even with another option
// between them. With neither, the form is ForOutput, which leaves the choice to the kind of
// output.
TEST(BenchArguments, TheTableFormIsTheLaterOfWideAndMarkdown) {
    const struct {
        std::vector<std::string> words;
        TableForm form;
    } cases[] = {
        {{}, TableForm::ForOutput},
        {{"--wide"}, TableForm::Wide},
        {{"--markdown"}, TableForm::Markdown},
        {{"--wide", "--markdown"}, TableForm::Markdown},
        {{"--markdown", "--quality-only", "--wide"}, TableForm::Wide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.words));
        const BenchCommandLine line = read(c.words);
        EXPECT_EQ(line.request, BenchRequest::Run) << line.error;
        EXPECT_EQ(line.options.form, c.form);
    }
    // Like the other options without a value, --wide refuses one instead of ignoring it.
    EXPECT_EQ(read({"--wide=yes"}).error, "aacube-bench: --wide takes no value, not \"yes\"");
}

// Help and version end the reading where they stand, so the words before them still have to be
// good: "--bogus -h" is refused while "-h --bogus" gives help. Between two requests the earlier
// wins.
TEST(BenchArguments, TheFirstRequestCounts) {
    const struct {
        std::vector<std::string> words;
        BenchRequest request;
    } cases[] = {
        {{"--help"}, BenchRequest::Help},
        {{"-h"}, BenchRequest::Help},
        {{"--version"}, BenchRequest::Version},
        {{"--frames", "3", "-h", "--version"}, BenchRequest::Help},
        {{"--version", "--help"}, BenchRequest::Version},
        // Nothing after the request is read.
        {{"--version", "--frames"}, BenchRequest::Version},
        {{"-h", "--bogus"}, BenchRequest::Help},
        {{"--bogus", "-h"}, BenchRequest::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.words));
        EXPECT_EQ(read(c.words).request, c.request);
    }
}

// The text already ends in a newline, and the tests of the real bench below expect exactly these
// two lines on its standard error.
TEST(BenchArguments, ARefusalIsTheErrorThenWhereToLook) {
    EXPECT_EQ(refusalText("aacube-bench: unknown option \"--bogus\""),
              "aacube-bench: unknown option \"--bogus\"\nsee aacube-bench --help\n");
}

#ifndef _WIN32

// What one run of the bench left behind. Both texts stay empty when it could not be started.
struct Outcome {
    int status = -1;  // exit status, or -1 when it could not start or died by a signal
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The real bench with `words`, on a display that does not exist: what reaches the window fails
// differently.
Outcome runBench(const std::vector<std::string>& words) {
    Outcome run;
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal. A folder of its own keeps runs made at the same time out of each other's
    // files.
    char directory[] = "/tmp/aacube-bench-arguments-XXXXXX";
    if (mkdtemp(directory) == nullptr) {
        // The status is still -1 here, which no exit status can equal, so the caller's check
        // fails.
        return run;
    }
    const std::string outPath = std::string(directory) + "/stdout";
    const std::string errPath = std::string(directory) + "/stderr";
    // posix_spawn takes pointers to non-const char, hence the casts. They point into the words,
    // which outlive the call.
    std::vector<char*> argv{const_cast<char*>(AACUBE_BENCH)};
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    // This entry goes ahead of the inherited ones because getenv commonly returns the first match,
    // so a real DISPLAY further down does not take effect. The string must live until the spawn,
    // since the array holds just its address.
    std::string display = "DISPLAY=:999999";
    std::vector<char*> envp{&display[0]};
    // The rest of the environment is passed on, so that settings such as library paths still reach
    // the bench.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // With /dev/null as its input the child cannot wait for someone to type.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output goes to files and not to pipes, so the parent can wait first and read afterwards; a
    // child writing to a full pipe that nobody reads would block, and the wait with it.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns an error number, 0 for success, and pid is meaningful only after
    // success.
    if (posix_spawn(&pid, AACUBE_BENCH, &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // The files are complete only once the child has ended, so the wait has to come before the
        // reading.
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit; death by a signal becomes -1, apart
        // from the exit statuses 0 to 255.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readFile(outPath);
        run.err = readFile(errPath);
    }
    // The clean-up also runs after a failed spawn. Both files go before the folder, because rmdir
    // removes only an empty one.
    posix_spawn_file_actions_destroy(&files);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    rmdir(directory);
    return run;
}

// Checks the whole program where the tests above check the parser: exit status 2, the refusal on
// standard error and nothing on standard output, so that a redirected result file stays empty.
TEST(BenchArguments, TheBenchSaysTwoLinesAndEndsWithTwo) {
    const struct {
        std::vector<std::string> words;
        const char* firstLine;
    } cases[] = {
        {{"--frames", "abc"},
         "aacube-bench: --frames takes a whole number of at least 1, not \"abc\""},
        {{"--bogus"}, "aacube-bench: unknown option \"--bogus\""},
        {{"--frames", "0"}, "aacube-bench: --frames takes a whole number of at least 1, not \"0\""},
        {{"--warmup"},
         "aacube-bench: --warmup takes a whole number of at least 0, and none "
         "follows it"},
        {{"--quality-only=yes"}, "aacube-bench: --quality-only takes no value, not \"yes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.words));
        const Outcome run = runBench(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(c.firstLine) + "\nsee aacube-bench --help\n");
        EXPECT_EQ(run.out, "");
    }
}

// Help is a success, so it goes to standard output with status 0 and works without a display.
TEST(BenchArguments, HelpListsEveryOptionWithinSeventyNineColumns) {
    for (const char* request : {"--help", "-h"}) {
        SCOPED_TRACE(request);
        const Outcome run = runBench({request});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // Searching backwards from position 0 can match only there, so this tests that the text
        // starts with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: aacube-bench ", 0), 0u) << run.out;
        // The spaces and newlines around each entry are part of the check: they tie it to the
        // option's place in the list, so a mention inside a sentence does not count. The name of
        // --quality-table is followed by a line break where the shorter ones are followed by two
        // spaces.
        for (const char* listed :
             {"  --frames N  ", "  --warmup N  ", "  --csv FILE  ", "  --quality-table FILE\n",
              "  --quality-only  ", "  --version  ", "  --help, -h  ", "\nExit status: 0 ",
              "  LIBGL_ALWAYS_SOFTWARE=1  "}) {
            EXPECT_NE(run.out.find(listed), std::string::npos) << listed;
        }
        std::istringstream lines(run.out);
        std::string line;
        while (std::getline(lines, line)) {
            // The size is in bytes, which equals columns as long as the help is plain ASCII.
            EXPECT_LE(line.size(), 79u) << line;
        }
    }
}

#endif

}  // namespace
