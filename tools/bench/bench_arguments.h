#pragma once
// aacube-bench's command line, read into what it asks for without acting on it.

#include <string>

// What the command line asks the bench to do.
enum class BenchRequest { Run, Help, Version, Refused };

// How the header and table go to standard output: ForOutput fits them to an 80-column terminal
// when standard output is one and writes them as Markdown otherwise; Wide is every column,
// aligned.
enum class TableForm { ForOutput, Wide, Markdown };

struct BenchOptions {
    int frames = 300;
    int warmup = 30;
    std::string csvPath;           // empty: no CSV
    std::string qualityTablePath;  // empty: no quality table file
    bool qualityOnly = false;
    TableForm form = TableForm::ForOutput;
};

struct BenchCommandLine {
    BenchRequest request = BenchRequest::Run;
    BenchOptions options;
    // For Refused: one line, without its line break, that names the bad argument and says what
    // was expected.
    std::string error;
};

// The largest --frames or --warmup taken.
constexpr int MAX_FRAME_COUNT = 1000000;

// Reads argv[1] to argv[argc - 1] in order: options as "--name value" or "--name=value". The
// first of --help (or -h), --version and a bad argument decides the request; without any of
// them it is Run with the options given, a later one of the same name winning.
BenchCommandLine readBenchArguments(int argc, const char* const* argv);

// What standard error gets for a refused command line: the error, then where to look.
std::string refusalText(const std::string& error);
