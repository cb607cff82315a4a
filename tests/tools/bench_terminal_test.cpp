// The bench's terminal output, made from tables that bench_results writes of made-up rows.
#include "bench_results.h"
#include "bench_terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at newlines. Blank lines inside are kept, but the newline at the very end adds no empty
// line, so the line counts below hold.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

// Builds a row whose figures all follow from frameMs, so that the expected text can be worked out
// by hand. An empty route makes it a resolve row, without FPS or quality.
BenchRow row(const std::string& configuration, const std::string& route, int samples, bool msaa,
             double frameMs) {
    BenchRow made;
    made.configuration = configuration;
    made.route = route;
    made.samples = samples;
    made.msaa = msaa;
    made.resolveOnly = route.empty();
    // Wide figures, so that no column is narrower than a real run's could be.
    made.frame = spreadOf({frameMs, 2 * frameMs, 3 * frameMs});
    // With 1234.5678 ms the frame's median is twice that, 2469.14; the pass is a third, 411.523,
    // and the GPU frame half, 617.28.
    made.pass = spreadOf({frameMs / 3});
    made.gpuFrame = spreadOf({frameMs / 2});
    made.gpuPass = spreadOf({frameMs / 4});
    made.fps = route.empty() ? 0 : 1000 / frameMs;
    if (!route.empty()) {
        made.qualityMeasured = true;
        made.quality.edge.pixels = 100;
        // 37035 levels over 3 x 100 pixels make the edge error 123.450 that the fitted table is
        // searched for.
        made.quality.edge.levels = 37035;
        made.quality.edge.off = 33;
        made.quality.whole.pixels = 1000;
        made.quality.whole.levels = 12345;
        made.quality.whole.off = 33;
    }
    return made;
}

// Twelve rows: three configurations with three routes each, then three single ones. The fitted
// table groups neighbouring rows under one heading, so the order matters.
std::vector<BenchRow> rows() {
    std::vector<BenchRow> all;
    for (const char* configuration :
         {"MSAA on (multisample textures)", "MSAA on (multisample renderbuffers)", "MSAA off"}) {
        // The conversion to a string makes this compare the text; two char pointers would compare
        // addresses.
        const bool msaa = std::string(configuration) != "MSAA off";
        for (const char* route : {"client arrays", "display list", "buffer objects"}) {
            all.push_back(row(configuration, route, msaa ? 4 : 1, msaa, 1234.5678));
        }
    }
    all.push_back(row("lens shown (multisample textures)", "client arrays", 4, true, 12.5));
    all.push_back(row("MSAA on (16 samples)", "client arrays", 16, true, 9999.99));
    all.push_back(row("resolve alone (16 samples)", "", 16, true, 0.25));
    // The costs need the MSAA-off rows, so they are set last. On and off rows have equal times
    // here, hence the 1.00x below.
    setCosts(all);
    return all;
}

std::string markdown(bool withGpu) {
    std::ostringstream out;
    printTable(out, rows(), withGpu);
    return out.str();
}

std::string qualityMarkdown() {
    std::ostringstream out;
    printQualityTable(out, rows());
    return out.str();
}

// Two lines and a blank one. The first is too long for the terminal on purpose, so that it has to
// be broken.
const char* const HEADER =
    "aacube-bench: llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Compatibility Profile) Mesa "
    "22.3.6\n"
    "3 frames per row, 800 x 800 window, 256 x 256 offscreen target, swap interval 0\n\n";

// Runs the tables with and without GPU columns and the quality table through the form meant for a
// terminal. A leftover "|" would mean that a Markdown line got through unchanged.
TEST(BenchTerminal, TheFittedOutputFitsIn80Columns) {
    for (const std::string& table : {markdown(true), markdown(false), qualityMarkdown()}) {
        const std::string out = formattedResults(HEADER, table, TableForm::ForOutput, true);
        SCOPED_TRACE(out);
        for (const std::string& line : lines(out)) {
            // Strictly less, so the last column stays free.
            EXPECT_LT(line.size(), TERMINAL_COLUMNS) << line;
            EXPECT_EQ(line.find('|'), std::string::npos) << line;
        }
        // The header's words all stay, the long line broken at a space.
        EXPECT_NE(out.find("aacube-bench: llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5"),
                  std::string::npos);
        // The break falls inside the parentheses after "(Compatibility", and the rest of the line
        // is indented by two spaces.
        EXPECT_NE(out.find("\n  Profile) Mesa 22.3.6\n"), std::string::npos);
    }
}

// The column titles take two lines, so the first heading is at index 2 and its first route,
// indented, at index 3.
TEST(BenchTerminal, TheFittedTableNamesEachConfigurationAboveItsRoutes) {
    const std::vector<std::string> out = lines(fittedTable(markdown(true)));
    ASSERT_GE(out.size(), 3u);
    EXPECT_NE(out[0].find("GPU frame"), std::string::npos);
    EXPECT_NE(out[1].find("FPS"), std::string::npos);
    EXPECT_EQ(out[2], "MSAA on (multisample textures), 4 samples");
    EXPECT_EQ(out[3].rfind("  client arrays  ", 0), 0u) << out[3];
    // The figures as the Markdown has them: frame and pass medians, GPU frame, FPS, cost, edge.
    EXPECT_NE(out[3].find("2469.14"), std::string::npos) << out[3];
    EXPECT_NE(out[3].find("411.523"), std::string::npos) << out[3];
    EXPECT_NE(out[3].find("617.28"), std::string::npos) << out[3];
    EXPECT_NE(out[3].find("1.00x"), std::string::npos) << out[3];
    EXPECT_NE(out[3].find("123.450"), std::string::npos) << out[3];
    // Each of the three headings must appear exactly once. "MSAA on (16 samples)" gets no sample
    // count added, since its name already ends with one.
    int headings = 0;
    // Stops one short of the end, so that out[i + 1] exists.
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        headings += out[i] == "MSAA off, 1 sample" || out[i] == "MSAA on (16 samples)" ||
                    out[i] == "lens shown (multisample textures), 4 samples";
        // A resolve row has no heading line; its label, too long for its column with the GPU
        // column there, stands above its figures.
        if (out[i] == "resolve alone (16 samples)") {
            // The first figure on the next line is the frame's median, 2 x 0.25 = 0.50, with
            // nothing but spaces before it.
            EXPECT_EQ(out[i + 1].find_first_not_of(' '), out[i + 1].find("0.50")) << out[i + 1];
        }
    }
    EXPECT_EQ(headings, 3);
    EXPECT_EQ(out.back(), "Medians; every column with --wide, --markdown or --csv FILE.");
}

// The last argument says whether the output is a terminal. Asking for Markdown gives the table
// unchanged even on one.
TEST(BenchTerminal, WideAndMarkdownKeepEveryColumn) {
    const std::string table = markdown(true);
    EXPECT_EQ(formattedResults(HEADER, table, TableForm::Markdown, true), HEADER + table);
    // Not a terminal: the Markdown, as the docs and scripts/bench take it.
    EXPECT_EQ(formattedResults(HEADER, table, TableForm::ForOutput, false), HEADER + table);
    const std::string wide = formattedResults(HEADER, table, TableForm::Wide, true);
    const std::vector<std::string> out = lines(wide);
    // Three lines of header, one of column titles and one for each row: the Markdown's separator
    // line is gone and no closing note is added.
    ASSERT_EQ(out.size(), lines(HEADER).size() + rows().size() + 1);
    const std::string& header = out[lines(HEADER).size()];
    for (const char* column : {"configuration", "model route", "samples", "frame ms (p10-p90)",
                               "GPU pass ms (p10-p90)", "image pixels off > 16"}) {
        EXPECT_NE(header.find(column), std::string::npos) << column;
    }
    // Right-aligned figures end in the same column.
    const std::string& first = out[lines(HEADER).size() + 1];
    const std::string& last = out.back();
    // Equal lengths mean that the last column ends at the same place in the titles and in the
    // rows.
    EXPECT_EQ(first.size(), header.size());
    EXPECT_EQ(last.find("resolve alone (16 samples)"), 0u);
    EXPECT_EQ(wide.find('|'), std::string::npos);
}

// Seconds are rounded, 9.6 to 10, and minutes appear once there is a whole one: 65 is 1 min 5 s. A
// negative estimate is shown as 0.
TEST(BenchTerminal, TimeLeftIsInMinutesAndSeconds) {
    EXPECT_EQ(timeLeftText(0), "about 0 s left");
    EXPECT_EQ(timeLeftText(9.6), "about 10 s left");
    EXPECT_EQ(timeLeftText(65), "about 1 min 5 s left");
    EXPECT_EQ(timeLeftText(-3), "about 0 s left");
}

TEST(BenchTerminal, ProgressIsOneLineOnATerminalAndALineAStepElsewhere) {
    std::ostringstream plain;
    {
        // The inner block ends the progress object before the text is read, so anything its
        // destructor writes is part of the check.
        BenchProgress progress(plain, false);
        progress.step("[round 1/2, 1/2] MSAA off, display list", 0, 4);
        progress.step("[round 1/2, 2/2] MSAA off, buffer objects", 1, 4);
        progress.note("[quality] 8 poses");
    }
    EXPECT_EQ(plain.str(),
              "[round 1/2, 1/2] MSAA off, display list\n"
              "[round 1/2, 2/2] MSAA off, buffer objects\n"
              "[quality] 8 poses\n");

    std::ostringstream terminal;
    {
        BenchProgress progress(terminal, true);
        progress.step("[round 1/2, 1/2] MSAA off, display list", 0, 4);
        // The hundred extra letters make the label wider than the terminal, so it has to be cut
        // for the line to stay a single one.
        progress.step("[round 1/2, 2/2] MSAA off, buffer objects " + std::string(100, 'x'), 1, 4);
        progress.note("[quality]");
    }
    const std::string out = terminal.str();
    EXPECT_EQ(out.find('\n'), std::string::npos) << out;
    // Position 0 holds the carriage return. With no step done there is nothing to estimate from,
    // so the label follows at once; after one step of four the time left comes before it.
    EXPECT_EQ(out.find("[round 1/2, 1/2] MSAA off, display list"), 1u) << out;
    EXPECT_NE(out.find(" s left [round 1/2, 2/2] MSAA off, buffer objects"), std::string::npos)
        << out;
    // Each state of the line, between carriage returns, fits; the last wipes it.
    std::istringstream states(out);
    std::string state;
    std::string last;
    // The text starts with a carriage return, so the first state is empty. One at the very end
    // adds no further state, which leaves the wiping spaces in last.
    while (std::getline(states, state, '\r')) {
        EXPECT_LT(state.size(), TERMINAL_COLUMNS) << state;
        last = state;
    }
    EXPECT_EQ(last.find_first_not_of(' '), std::string::npos) << out;
}

}  // namespace
