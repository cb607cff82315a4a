#pragma once
// The bench on a terminal: its header and table fitted to 80 columns, every column aligned for
// --wide, and its progress as one line that updates in place. All of it is made from the
// Markdown that bench_results writes, so that the figures are formatted in one place.

#include "bench_arguments.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

// The columns of a terminal that the fitted output keeps within.
constexpr std::size_t TERMINAL_COLUMNS = 80;

// Whether `stream` (stdout or stderr) is a terminal.
bool isTerminal(std::FILE* stream);

// `text` with every line longer than `width` broken at spaces, its continuation lines indented by
// two spaces; a word longer than a line is left whole.
std::string wrappedLines(const std::string& text, std::size_t width);

// The Markdown table in `markdown` (header, rule, rows) with its pipes and rule left out and every
// column padded to its widest cell: right-aligned where the rule says so.
std::string alignedTable(const std::string& markdown);

// The main figures of the Markdown table in `markdown` in at most TERMINAL_COLUMNS - 1 columns: a
// configuration's model routes under a line that names it, the medians only, and a last line
// that says where the rest is.
std::string fittedTable(const std::string& markdown);

// The header `header` (lines of text) and the Markdown table `markdown` in the form asked for;
// `terminal`: whether standard output is a terminal.
std::string formattedResults(const std::string& header, const std::string& markdown, TableForm form,
                             bool terminal);

// The bench's progress on standard error: on a terminal one line, rewritten in place, that ends
// with an estimate of the time left; elsewhere a plain line a step.
class BenchProgress {
  public:
    BenchProgress(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
    ~BenchProgress() { clear(); }
    BenchProgress(const BenchProgress&) = delete;
    BenchProgress& operator=(const BenchProgress&) = delete;

    // The step `done` + 1 of `total`, as `label` ("[round 1/10, 1/12] MSAA off, display list"),
    // begins; from the second step on, the time left is estimated from the steps done so far.
    void step(const std::string& label, int done, int total);
    // A line that stands for the steps that follow it, with no estimate.
    void note(const std::string& text);
    // Wipes the terminal's progress line so that what follows starts on a clean line.
    void clear();

  private:
    void show(const std::string& text);

    std::ostream& out_;
    bool terminal_;
    std::size_t shown_ = 0;  // the length of the terminal line now shown; 0 when none
    std::chrono::steady_clock::time_point start_;
};

// "about 1 min 5 s left" for 65 seconds; "about 10 s left" under a minute.
std::string timeLeftText(double seconds);
