// aacube-bench run for a few frames, as a user runs it.
#include "image_png.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/private_x_server.h"
#include "tools/bench_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace {

// A fresh directory whose name holds spaces, removed with what is in it at the end of its scope.
class SpacedDirectory {
  public:
    SpacedDirectory() {
        char name[] = "/tmp/aacube bench test XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    ~SpacedDirectory() {
        if (!path_.empty()) {
            runToEnd("rm", {"-rf", path_});
        }
    }
    SpacedDirectory(const SpacedDirectory&) = delete;
    SpacedDirectory& operator=(const SpacedDirectory&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    bool made() const { return !path_.empty(); }

  private:
    std::string path_;
};

// The bench with `arguments`, on this test's own X server unless `environment` names another
// DISPLAY; its entries ("NAME=value") replace those of this process of the same name.
Finished runBench(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}) {
    EXPECT_TRUE(usePrivateXServer());
    return runToEnd(AACUBE_BENCH, arguments, environment);
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

// The cells of a markdown table row, trimmed.
std::vector<std::string> tableCells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The table's rows, without its header and rule lines.
std::vector<std::vector<std::string>> tableRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines(out)) {
        if (line.rfind("| ", 0) == 0 && line.rfind("| configuration |", 0) != 0) {
            rows.push_back(tableCells(line));
        }
    }
    return rows;
}

// The fields of a CSV line, with quoted fields unquoted.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The lines of `text` after the line `begin`, up to the line `end`; empty when either is missing.
std::string between(const std::string& text, const std::string& begin, const std::string& end) {
    const size_t from = text.find("\n" + begin + "\n");
    const size_t to = from == std::string::npos ? from : text.find("\n" + end + "\n", from + 1);
    if (to == std::string::npos) {
        return "";
    }
    return text.substr(from + begin.size() + 2, to - from - begin.size() - 1);
}

// The first `count` fields of each CSV line after the header.
std::vector<std::vector<std::string>> csvRows(const std::string& csv, size_t count) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> all = lines(csv);
    for (size_t i = 1; i < all.size(); ++i) {
        std::vector<std::string> fields = csvFields(all[i]);
        fields.resize(count);
        rows.push_back(fields);
    }
    return rows;
}

// The first `count` cells of each row of the markdown table in `text`.
std::vector<std::vector<std::string>> tableRows(const std::string& text, size_t count) {
    std::vector<std::vector<std::string>> rows = tableRows(text);
    for (auto& cells : rows) {
        cells.resize(count);
    }
    return rows;
}

// The pixel's colour as 0xRRGGBB.
unsigned colourOf(const unsigned char* p) {
    return p[0] << 16 | p[1] << 8 | p[2];
}

int pixelsOf(const Image& picture, unsigned colour) {
    int n = 0;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const unsigned rgb = colourOf(&picture.rgba[i]);
        n += rgb == colour ? 1 : 0;
    }
    return n;
}

// The chart's bar colours, as its key shows them.
constexpr unsigned FRAME_CPU = 0x4e79a7;
constexpr unsigned FRAME_GPU = 0xa0cbe8;
constexpr unsigned PASS_CPU = 0xf28e2b;
constexpr unsigned PASS_GPU = 0xffbe7d;
// More columns than the key's sample of a colour spans: the bars are there too, however short a
// loaded machine makes them against the others.
constexpr int BAR_COLUMNS = 100;

// The columns of `picture` that hold a pixel of `colour`.
int columnsHolding(const Image& picture, unsigned colour) {
    std::vector<bool> holds(static_cast<size_t>(picture.width), false);
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        if (colourOf(&picture.rgba[i]) == colour) {
            holds[i / 4 % static_cast<size_t>(picture.width)] = true;
        }
    }
    return static_cast<int>(std::count(holds.begin(), holds.end(), true));
}

bool haveGnuplot() {
    return std::string(AACUBE_GNUPLOT).find("NOTFOUND") == std::string::npos;
}

// The quality chart's points.
constexpr unsigned QUALITY_POINT = 0x4e79a7;
// Fewer than a point's own pixels, which may overlap.
constexpr int POINT = 100;

// A chart drawn from the CSV as scripts/bench draws it, by `script`.
Image drawChart(const std::string& csvPath, const std::string& pngPath,
                const char* script = AACUBE_CHART_SCRIPT) {
    const Finished run =
        runToEnd(AACUBE_GNUPLOT, {"-c", script, csvPath, pngPath, "aacube-bench: a test's chart"});
    EXPECT_EQ(run.status, 0) << run.err;
    // gnuplot warns, and goes on, about columns it cannot find.
    EXPECT_EQ(run.err, "");
    return readPng(pngPath);
}

const char* const CPU_HEADER =
    "| configuration | model route | samples | frame ms (median) | frame ms (p10-p90) | "
    "offscreen pass ms (median) | offscreen pass ms (p10-p90) |";
const char* const GPU_HEADER =
    " GPU frame ms (median) | GPU frame ms (p10-p90) | GPU pass ms (median) | "
    "GPU pass ms (p10-p90) |";
const char* const COST_AND_QUALITY_HEADER =
    " FPS | cost vs MSAA off | edge error (levels) | edge pixels off > 16 | image error (levels) | "
    "image pixels off > 16 | kernel edge error (levels) | kernel image error (levels) | "
    "ring error (levels) | edge width (px) |\n";
const char* const CSV_HEADER =
    "configuration,model_route,samples,frame_ms_median,frame_ms_p10,frame_ms_p90,"
    "pass_ms_median,pass_ms_p10,pass_ms_p90,gpu_frame_ms_median,gpu_frame_ms_p10,"
    "gpu_frame_ms_p90,gpu_pass_ms_median,gpu_pass_ms_p10,gpu_pass_ms_p90,fps,cost_vs_msaa_off,"
    "edge_error_levels,edge_share_off_16,image_error_levels,image_share_off_16,"
    "kernel_edge_error_levels,kernel_image_error_levels,ring_error_levels,edge_width_px";
// Where the table's eight quality cells start, with and without the GPU columns, and the CSV's
// eight quality fields; how many there are, and how many cells and fields a row has.
constexpr size_t QUALITY_CELL = 13;
constexpr size_t QUALITY_CELL_WITHOUT_GPU = 9;
constexpr size_t QUALITY_FIELD = 17;
constexpr size_t QUALITY_COLUMNS = 8;
constexpr size_t TABLE_CELLS = QUALITY_CELL + QUALITY_COLUMNS;
constexpr size_t CSV_FIELDS = QUALITY_FIELD + QUALITY_COLUMNS;
// The rows of the shading modes but the centre's and of the resolve's kernels, on a driver that
// runs them all, as llvmpipe does.
const char* const CHOICE_ROWS[] = {"shading at every sample",
                                   "shading centroid (driver)",
                                   "shading true centroid",
                                   "shader resolve: box (radius 0.5 px)",
                                   "shader resolve: tent (radius 1 px)",
                                   "shader resolve: Gaussian (radius 1 px)",
                                   "shader resolve: Blackman-Harris (radius 1.5 px)",
                                   "shader resolve: Mitchell-Netravali (radius 2 px)"};
constexpr int CHOICE_ROW_COUNT = sizeof CHOICE_ROWS / sizeof CHOICE_ROWS[0];

TEST(Bench, HelpSaysWhatEachColumnMeans) {
    const Finished run = runBench({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: aacube-bench [--frames N] [--warmup N] [--csv FILE]\n"
                            "                    [--quality-table FILE] [--quality-only]\n"
                            "                    [--wide | --markdown]\n"
                            "       aacube-bench --help | --version\n",
                            0),
              0u)
        << run.out;
    EXPECT_EQ(run.err, "");
    for (const char* said : {"GL_MAX_SAMPLES",
                             "display list",
                             "resolve alone",
                             "  --csv FILE",
                             "  --quality-table FILE\n",
                             "  frame ms  ",
                             "  offscreen pass ms  ",
                             "  GPU frame ms  ",
                             "  GPU pass ms  ",
                             "  FPS  ",
                             "  cost vs MSAA off  ",
                             "GL_TIME_ELAPSED",
                             "GL_ARB_timer_query",
                             "frame_ms_p10",
                             "  --quality-only  ",
                             "  --wide  ",
                             "  --markdown  ",
                             "fit in 80 columns",
                             "estimates the time left",
                             "  --version  ",
                             "  edge error (levels)  ",
                             "  edge pixels off > 16  ",
                             "  image error (levels), image pixels off > 16\n",
                             "  kernel edge error (levels), kernel image error (levels)\n",
                             "  ring error (levels)  ",
                             "  edge width (px)  ",
                             "5 x 5 neighbourhood",
                             "\"shading at every sample\"",
                             "\"shader resolve: KERNEL (radius R px)\"",
                             "edge_width_px",
                             "8 spin poses",
                             "8 x 8 times the size (2048 x 2048) and\nbox-filtered down",
                             "the mean of its 64",
                             "neither as pure background nor as\nfully covered",
                             "edge_share_off_16",
                             "  DISPLAY  ",
                             "  LIBGL_ALWAYS_SOFTWARE=1  ",
                             "  MESA_EXTENSION_OVERRIDE=-GL_ARB_timer_query\n"}) {
        EXPECT_NE(run.out.find(said), std::string::npos) << said;
    }
}

TEST(Bench, VersionIsPrintedWithoutADisplay) {
    for (const char* more : {"", "--frames"}) {
        std::vector<std::string> arguments = {"--version"};
        if (*more != '\0') {
            arguments.push_back(more);
        }
        const Finished run = runBench(arguments, {"DISPLAY=:999999"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string("aacube-bench ") + AACUBE_EXPECTED_VERSION + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(Bench, WithoutADisplayOneLineSaysWhichAndWhatToDo) {
    const struct {
        const char* display;  // nullptr: DISPLAY unset
        const char* err;
    } cases[] = {
        {nullptr,
         "aacube-bench: no display to open, DISPLAY is not set; run aacube-bench in a desktop "
         "session, or set DISPLAY to an X server's display (such as :0)\n"},
        {":999999",
         "aacube-bench: cannot open the display \":999999\" that DISPLAY names; check that its X "
         "server runs and lets you in, or name another\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display != nullptr ? c.display : "DISPLAY unset");
        const Finished run =
            c.display != nullptr
                ? runBench({"--frames", "1"}, {std::string("DISPLAY=") + c.display})
                : runToEnd("env", {"-u", "DISPLAY", AACUBE_BENCH, "--frames", "1"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(Bench, RefusesBadOptionsBeforeOpeningAWindow) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"--frames"}, 2, "see aacube-bench --help\n"},
        {{"--frames", "0"}, 2, "see aacube-bench --help\n"},
        {{"--frames", "5x"}, 2, "see aacube-bench --help\n"},
        {{"--frames", "99999999999"}, 2, "see aacube-bench --help\n"},
        {{"--warmup", "-1"}, 2, "see aacube-bench --help\n"},
        {{"--csv"}, 2, "see aacube-bench --help\n"},
        {{"--fast"}, 2, "see aacube-bench --help\n"},
        {{"--quality-only", "--fast"}, 2, "see aacube-bench --help\n"},
        {{"--quality-only=yes"}, 2, "see aacube-bench --help\n"},
        {{"--csv", "/nonexistent/figures.csv"}, 1, "aacube-bench: cannot write /nonexistent/"},
        {{"--quality-table"}, 2, "see aacube-bench --help\n"},
        {{"--quality-table", "/nonexistent/quality.md"},
         1,
         "aacube-bench: cannot write /nonexistent/quality.md"},
    };
    for (const auto& c : cases) {
        // No display: reaching the window would fail differently.
        const Finished run = runBench(c.arguments, {"DISPLAY=:999999"});
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments[0] << run.err;
        EXPECT_EQ(run.out, "") << c.arguments[0];
    }
}

// One of the shared runs (bench_runs.h), as the files it left tell it.
Finished recordedRun(BenchRunKind kind) {
    Finished run;
    run.out = readFile(benchRunFile(kind, "stdout"));
    run.err = readFile(benchRunFile(kind, "stderr"));
    const std::string status = readFile(benchRunFile(kind, "status"));
    run.status = status.empty() ? -1 : std::atoi(status.c_str());
    return run;
}

// A shared run for the tests that read its table and figures. A scratch directory of the test's
// own takes what they draw from them.
template <BenchRunKind kind>
class RecordedRun : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        run_ = new Finished(recordedRun(kind));
        csvPath_ = benchRunFile(kind, "figures.csv");
        csv_ = readFile(csvPath_);
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    static const Finished& run() { return *run_; }

    SpacedDirectory directory_;
    static Finished* run_;
    static std::string csvPath_;
    static std::string csv_;
};
template <BenchRunKind kind>
Finished* RecordedRun<kind>::run_ = nullptr;
template <BenchRunKind kind>
std::string RecordedRun<kind>::csvPath_;
template <BenchRunKind kind>
std::string RecordedRun<kind>::csv_;

// Every row, 3 frames with 1 of warm-up.
using BenchRun = RecordedRun<BenchRunKind::full>;
// --quality-only.
using QualityOnlyRun = RecordedRun<BenchRunKind::qualityOnly>;

TEST_F(BenchRun, PrintsEveryRowAndItsProgress) {
    ASSERT_EQ(run().status, 0) << run().err;
    // Xvfb offers no swap control.
    EXPECT_NE(run().out.find("\n3 frames per row, 800 x 800 window, 256 x 256 offscreen target, "
                             "swap interval unknown (the window system offers no swap control to "
                             "read it from)\n"),
              std::string::npos)
        << run().out;
    EXPECT_NE(run().out.find(std::string(CPU_HEADER) + GPU_HEADER + COST_AND_QUALITY_HEADER),
              std::string::npos)
        << run().out;
    for (const char* target : {"| MSAA on (multisample textures) | ",
                               "| MSAA on (multisample renderbuffers) | ", "| MSAA off | "}) {
        for (const char* route : {"client arrays | ", "display list | ", "buffer objects | "}) {
            EXPECT_EQ(countOf(run().out, std::string(target) + route), 1) << target << route;
        }
    }
    // One row per sample count the driver offers, and one resolve row for each; llvmpipe offers
    // at least 4.
    const int sampleRows = countOf(run().out, " samples) | client arrays | ");
    EXPECT_GE(sampleRows, 1);
    EXPECT_EQ(countOf(run().out, "| resolve alone ("), sampleRows);
    EXPECT_EQ(countOf(run().out, "| resolve alone (4 samples) | - | 4 | "), 1);
    EXPECT_EQ(countOf(run().out, "| MSAA off | client arrays | 1 | "), 1);
    // The frame with the lens shown, as the program draws the model.
    EXPECT_EQ(countOf(run().out, "| lens shown (multisample textures) | "), 1);
    EXPECT_EQ(countOf(run().out, "| lens shown (multisample textures) | client arrays | 4 | "), 1);
    // The shading modes and the kernels, at the program's own count.
    for (const char* row : CHOICE_ROWS) {
        EXPECT_EQ(countOf(run().out, std::string("| ") + row + " | client arrays | 4 | "), 1)
            << row;
    }
    // Progress on standard error: the rows take their turns at the frames round by round.
    const auto table = tableRows(run().out);
    EXPECT_EQ(static_cast<int>(table.size()), 10 + 2 * sampleRows + CHOICE_ROW_COUNT);
    int rounds = 0;
    int rows = 0;
    ASSERT_EQ(std::sscanf(run().err.c_str(), "[round 1/%d, 1/%d] ", &rounds, &rows), 2)
        << run().err;
    EXPECT_EQ(rows, static_cast<int>(table.size()));
    EXPECT_GE(rounds, 1);
    EXPECT_LE(rounds, 3);
    EXPECT_EQ(countOf(run().err, "[round "), rounds * rows);
    for (const auto& cells : table) {
        const std::string name = cells[1] == "-" ? cells[0] : cells[0] + ", " + cells[1];
        EXPECT_EQ(countOf(run().err, "] " + name + "\n"), rounds) << name;
    }
}

TEST_F(BenchRun, MeasuresOnTheGpuWhereTheDriverHasTimerQueries) {
    ASSERT_EQ(run().status, 0) << run().err;
    EXPECT_NE(run().out.find("GPU times by GL_TIME_ELAPSED queries"), std::string::npos);
    for (const auto& cells : tableRows(run().out)) {
        ASSERT_EQ(cells.size(), TABLE_CELLS);
        const bool resolve = cells[0].rfind("resolve alone", 0) == 0;
        // Frame rows time the GPU frame and pass on alternate frames: 3 frames give both.
        EXPECT_EQ(cells[7] == "-", resolve) << cells[0] << " " << cells[7];
        EXPECT_EQ(cells[8] == "-", resolve) << cells[0] << " " << cells[8];
        EXPECT_GT(std::atof(cells[9].c_str()), 0.0) << cells[0];
        EXPECT_NE(cells[10], "-") << cells[0];
        EXPECT_EQ(cells[11] == "-", resolve) << cells[0];
        EXPECT_EQ(cells[12] == "-", resolve) << cells[0];
        if (!resolve) {
            EXPECT_GT(std::atof(cells[7].c_str()), 0.0) << cells[0];
        }
    }
}

// Every row, the resolve's too, is timed by the CPU clock: its step (the frame, or the blit and its
// glFinish) and the pass within it (the offscreen pass, or issuing the blit).
TEST_F(BenchRun, TimesEveryRowsStepAndPassByTheCpuClock) {
    ASSERT_EQ(run().status, 0) << run().err;
    const auto rows = csvRows(csv_, 9);
    ASSERT_FALSE(rows.empty()) << csv_;
    for (const auto& fields : rows) {
        // frame_ms and pass_ms: median, p10, p90.
        for (size_t k = 3; k < 9; ++k) {
            EXPECT_NE(fields[k], "") << fields[0] << " field " << k;
        }
        if (fields[1].empty()) {
            EXPECT_LE(std::atof(fields[6].c_str()), std::atof(fields[3].c_str())) << fields[0];
        }
    }
}

TEST_F(BenchRun, WritesTheTablesFiguresAsCsv) {
    ASSERT_EQ(run().status, 0) << run().err;
    const std::vector<std::string> csvLines = lines(csv_);
    const auto table = tableRows(run().out);
    ASSERT_EQ(csvLines.size(), table.size() + 1) << csv_;
    EXPECT_EQ(csvLines[0], CSV_HEADER);
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& cells = table[i];
        const std::vector<std::string> fields = csvFields(csvLines[i + 1]);
        ASSERT_EQ(fields.size(), CSV_FIELDS) << csvLines[i + 1];
        EXPECT_EQ(fields[0], cells[0]);
        EXPECT_EQ(fields[1].empty() ? "-" : fields[1], cells[1]);
        EXPECT_EQ(fields[2], cells[2]);
        // Each median, p10 and p90 as the table shows it, there rounded to fewer digits.
        const struct {
            size_t field;
            size_t cell;
        } times[] = {{3, 3}, {6, 5}, {9, 7}, {12, 9}};
        for (const auto& t : times) {
            if (cells[t.cell] == "-") {
                EXPECT_EQ(fields[t.field], "") << cells[0] << " field " << t.field;
                EXPECT_EQ(fields[t.field + 1] + fields[t.field + 2], "") << cells[0];
                continue;
            }
            const std::string& range = cells[t.cell + 1];
            const double shown[] = {std::atof(cells[t.cell].c_str()), std::atof(range.c_str()),
                                    std::atof(range.substr(range.find('-') + 1).c_str())};
            for (size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(std::atof(fields[t.field + k].c_str()), shown[k], 0.0051)
                    << cells[0] << " field " << t.field + k;
            }
        }
        // FPS and cost; neither in the resolve rows.
        for (const auto& t : {std::make_pair(15, 11), std::make_pair(16, 12)}) {
            if (cells[t.second] == "-") {
                EXPECT_EQ(fields[t.first], "") << cells[0];
            } else {
                EXPECT_NEAR(std::atof(fields[t.first].c_str()), std::atof(cells[t.second].c_str()),
                            0.051)
                    << cells[0] << " field " << t.first;
            }
        }
        // The quality figures, the shares there in per cent.
        for (size_t k = 0; k < QUALITY_COLUMNS; ++k) {
            const std::string& cell = cells[QUALITY_CELL + k];
            const std::string& field = fields[QUALITY_FIELD + k];
            if (cell == "-") {
                EXPECT_EQ(field, "") << cells[0] << " quality field " << k;
                continue;
            }
            const double shown = std::atof(cell.c_str());
            const double written = std::atof(field.c_str()) * (k == 1 || k == 3 ? 100 : 1);
            EXPECT_NEAR(written, shown, 0.0051) << cells[0] << " quality field " << k;
        }
    }
}

TEST_F(BenchRun, ChartShowsFrameAndPassOnBothClocks) {
    ASSERT_EQ(run().status, 0) << run().err;
    if (!haveGnuplot()) {
        GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)";
    }
    const Image chart = drawChart(csvPath_, directory_ / "bench chart.png");
    EXPECT_EQ(chart.width, 1400);
    EXPECT_EQ(chart.height, 900);
    for (unsigned colour : {FRAME_CPU, FRAME_GPU, PASS_CPU, PASS_GPU}) {
        EXPECT_GT(columnsHolding(chart, colour), BAR_COLUMNS) << std::hex << colour;
    }
}

// The header line of the quality figures on a driver that makes the full-size reference.
const char* const QUALITY_LINE =
    "\nquality at 8 spin poses against the same pass rendered single-sampled at 8 x 8 the size "
    "(2048 x 2048) and box-filtered down; ";

// The line of `out` that starts with `start`; empty when there is none.
std::string lineStarting(const std::string& out, const std::string& start) {
    for (const std::string& line : lines(out)) {
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return "";
}

// The leftmost and rightmost column that holds a pixel of `colour`; -1, -1 when none does.
std::pair<int, int> columnsOf(const Image& picture, unsigned colour) {
    std::pair<int, int> span{-1, -1};
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const unsigned rgb = colourOf(&picture.rgba[i]);
        if (rgb == colour) {
            const int x = static_cast<int>(i / 4 % picture.width);
            span = {span.first < 0 ? x : std::min(span.first, x), std::max(span.second, x)};
        }
    }
    return span;
}

// The table and its chart: one run of the bench costs some seconds, so they share it.
TEST_F(BenchRun, MeasuresAndChartsWhatMsaaBuysForEachConfiguration) {
    ASSERT_EQ(run().status, 0) << run().err;
    EXPECT_NE(run().out.find(QUALITY_LINE), std::string::npos) << run().out;
    const std::string line = lineStarting(run().out, "quality at ");
    ASSERT_GT(line.size(), 13u);
    EXPECT_EQ(line.substr(line.size() - 12), " edge pixels");
    // Some thousands over 8 poses of a silhouette some 600 pixels long.
    const long edgePixels = std::atol(line.substr(line.rfind("; ") + 2).c_str());
    EXPECT_GT(edgePixels, 8 * 300);
    EXPECT_LT(edgePixels, 8 * 2500);
    EXPECT_EQ(countOf(run().err, "[quality] 8 poses of each configuration"), 1) << run().err;

    double offEdge = 0;
    double offWhole = 0;
    double offEdgeShare = 0;
    std::vector<std::vector<std::string>> msaaRows;
    for (const auto& cells : tableRows(run().out)) {
        ASSERT_EQ(cells.size(), TABLE_CELLS);
        // The program's own route stands for each configuration; the others and the resolve rows
        // have no figures.
        const bool measured = cells[1] == "client arrays";
        for (size_t k = 0; k < QUALITY_COLUMNS; ++k) {
            EXPECT_EQ(cells[QUALITY_CELL + k] == "-", !measured) << cells[0] << ", " << cells[1];
        }
        if (!measured) {
            continue;
        }
        for (size_t k : {1u, 3u}) {
            const std::string& share = cells[QUALITY_CELL + k];
            EXPECT_EQ(share.back(), '%') << cells[0];
            EXPECT_GE(std::atof(share.c_str()), 0.0) << cells[0];
            EXPECT_LE(std::atof(share.c_str()), 100.0) << cells[0];
        }
        if (cells[0] == "MSAA off") {
            offEdge = std::atof(cells[QUALITY_CELL].c_str());
            offEdgeShare = std::atof(cells[QUALITY_CELL + 1].c_str());
            offWhole = std::atof(cells[QUALITY_CELL + 2].c_str());
        } else {
            msaaRows.push_back(cells);
        }
    }
    // Without MSAA an edge pixel is model or background, often a long way from the blend.
    EXPECT_GT(offEdge, 10.0);
    EXPECT_LT(offEdge, 128.0);
    EXPECT_GT(offWhole, 0.0);
    ASSERT_GE(msaaRows.size(), 3u);
    for (const auto& cells : msaaRows) {
        // Both target kinds and every sample count: well below MSAA off at the edge, and so over
        // the whole image, but not perfect.
        const double edge = std::atof(cells[QUALITY_CELL].c_str());
        EXPECT_GT(edge, 0.0) << cells[0];
        EXPECT_LT(edge, offEdge * 0.6) << cells[0];
        EXPECT_LT(std::atof(cells[QUALITY_CELL + 1].c_str()), offEdgeShare) << cells[0];
        EXPECT_LT(std::atof(cells[QUALITY_CELL + 2].c_str()), offWhole * 0.75) << cells[0];
    }

    // The chart: a point for each configuration, MSAA's well left of MSAA off's on an axis from 0
    // to past MSAA off's.
    if (!haveGnuplot()) {
        GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)";
    }
    const Image chart =
        drawChart(csvPath_, directory_ / "quality chart.png", AACUBE_QUALITY_CHART_SCRIPT);
    EXPECT_EQ(chart.width, 1000);
    EXPECT_EQ(chart.height, 700);
    EXPECT_GT(pixelsOf(chart, QUALITY_POINT), POINT);
    const std::pair<int, int> columns = columnsOf(chart, QUALITY_POINT);
    EXPECT_GT(columns.second - columns.first, 150) << columns.first << " " << columns.second;
}

// The quality fields of the CSV's rows with quality figures, by configuration, as numbers.
std::vector<std::pair<std::string, std::vector<double>>> qualityFields(const std::string& csv) {
    std::vector<std::pair<std::string, std::vector<double>>> rows;
    for (const auto& fields : csvRows(csv, CSV_FIELDS)) {
        if (fields[QUALITY_FIELD].empty()) {
            continue;
        }
        std::vector<double> figures;
        for (size_t k = QUALITY_FIELD; k < CSV_FIELDS; ++k) {
            figures.push_back(fields[k].empty() ? -1.0 : std::atof(fields[k].c_str()));
        }
        rows.emplace_back(fields[0], figures);
    }
    return rows;
}

// The CSV's quality fields, after the four against the box-filtered reference.
enum QualityFigure { EDGE, EDGE_OFF, IMAGE, IMAGE_OFF, KERNEL_EDGE, KERNEL_IMAGE, RING, WIDTH };

// The shading rows and the kernel rows against the blit's at the pixel centre: each kernel's own
// reference, the ring and the edge.
TEST_F(BenchRun, MeasuresEachShadingAndKernelAgainstItsOwnReference) {
    ASSERT_EQ(run().status, 0) << run().err;
    std::vector<double> blit;
    std::vector<double> off;
    std::vector<std::pair<std::string, std::vector<double>>> kernels;
    std::vector<std::pair<std::string, std::vector<double>>> shadings;
    for (const auto& row : qualityFields(csv_)) {
        const std::vector<double>& q = row.second;
        ASSERT_EQ(q.size(), QUALITY_COLUMNS) << row.first;
        // Every row has its ring and its edge.
        EXPECT_GT(q[RING], 0.0) << row.first;
        EXPECT_GT(q[WIDTH], 0.5) << row.first;
        EXPECT_LT(q[WIDTH], 3.0) << row.first;
        if (row.first.rfind("shader resolve: ", 0) == 0) {
            kernels.push_back(row);
            continue;
        }
        // A blit's own reference is the box-filtered one.
        EXPECT_EQ(q[KERNEL_EDGE], q[EDGE]) << row.first;
        EXPECT_EQ(q[KERNEL_IMAGE], q[IMAGE]) << row.first;
        if (row.first == "MSAA on (multisample textures)") {
            blit = q;
        } else if (row.first == "MSAA off") {
            off = q;
        } else if (row.first.rfind("shading ", 0) == 0) {
            shadings.push_back(row);
        }
    }
    ASSERT_EQ(blit.size(), QUALITY_COLUMNS);
    ASSERT_EQ(off.size(), QUALITY_COLUMNS);
    ASSERT_EQ(static_cast<int>(kernels.size() + shadings.size()), CHOICE_ROW_COUNT);
    // A hard step's 10 to 90% width is less than a resolved edge's.
    EXPECT_LT(off[WIDTH], blit[WIDTH]);
    for (const auto& row : shadings) {
        const std::vector<double>& q = row.second;
        // Shading changes the colour inside the outline, not the coverage.
        EXPECT_EQ(q[WIDTH], blit[WIDTH]) << row.first;
        EXPECT_NE(q[IMAGE], blit[IMAGE]) << row.first;
        // Fixed function's colour at the pixel centre is extrapolated in the ring; at every sample
        // or at the covered samples' centroid it is not.
        if (row.first != "shading centroid (driver)") {
            EXPECT_LT(q[RING], 0.5 * blit[RING]) << row.first;
        }
    }
    ASSERT_FALSE(kernels.empty());
    EXPECT_EQ(kernels[0].first, "shader resolve: box (radius 0.5 px)");
    for (const auto& row : kernels) {
        const std::vector<double>& q = row.second;
        const bool box = row.first == kernels[0].first;
        // The box weights the 4 samples alike, as the blit does; every other kernel reads the
        // neighbours' samples too, so its outline is the shader's, not the blit's (over the whole
        // image the two can come close).
        for (QualityFigure figure : {EDGE, IMAGE, RING, WIDTH}) {
            if (box) {
                EXPECT_NEAR(q[figure], blit[figure], 0.01) << row.first << " figure " << figure;
            } else if (figure != IMAGE) {
                EXPECT_GT(std::abs(q[figure] - blit[figure]), 0.005)
                    << row.first << " figure " << figure;
            }
        }
        // Its own reference is the large image filtered with the kernel, round as the kernel is:
        // not the box-filtered one, even for the box.
        EXPECT_NE(q[KERNEL_EDGE], q[EDGE]) << row.first;
        EXPECT_NE(q[KERNEL_IMAGE], q[IMAGE]) << row.first;
        EXPECT_LT(q[KERNEL_EDGE], off[EDGE]) << row.first;
    }
}

TEST_F(QualityOnlyRun, PrintsTheQualityTableAlone) {
    ASSERT_EQ(run().status, 0) << run().err;
    const std::vector<std::string> out = lines(run().out);
    ASSERT_GE(out.size(), 5u) << run().out;
    EXPECT_EQ(out[0].rfind("aacube-bench: ", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind(std::string(QUALITY_LINE).substr(1), 0), 0u) << out[1];
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[3],
              "| configuration | samples | edge error (levels) | edge pixels off > 16 | "
              "image error (levels) | image pixels off > 16 | kernel edge error (levels) | "
              "kernel image error (levels) | ring error (levels) | edge width (px) |");
    EXPECT_EQ(out[4], "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|");
    // One row for each configuration, and nothing timed.
    const auto table = tableRows(run().out);
    const int sampleRows = countOf(run().out, " samples) | ");
    EXPECT_GE(sampleRows, 1);
    EXPECT_EQ(out.size(), 5 + table.size());
    EXPECT_EQ(static_cast<int>(table.size()), 3 + sampleRows + CHOICE_ROW_COUNT);
    // The lens changes nothing of the offscreen image: its row is no configuration of its own.
    EXPECT_EQ(countOf(run().out, "lens shown"), 0);
    for (const char* row : {"| MSAA on (multisample textures) | ",
                            "| MSAA on (multisample renderbuffers) | ", "| MSAA off | 1 | "}) {
        EXPECT_EQ(countOf(run().out, row), 1) << row;
    }
    for (const auto& cells : table) {
        ASSERT_EQ(cells.size(), 2 + QUALITY_COLUMNS) << cells[0];
        for (size_t k = 2; k < cells.size(); ++k) {
            EXPECT_NE(cells[k], "-") << cells[0] << " cell " << k;
        }
    }
    for (const char* timed : {" ms", "frames per row", "GPU", "resolve alone", "FPS"}) {
        EXPECT_EQ(run().out.find(timed), std::string::npos) << timed;
    }
    EXPECT_EQ(run().err.find("[round "), std::string::npos) << run().err;
}

// scripts/bench --readme writes the docs' rows from one run; a row that a run plans and the docs
// lack (or the other way round) means the docs were not remade since the rows changed.
TEST_F(BenchRun, CommittedDocsHoldExactlyTheRowsItPlans) {
    ASSERT_EQ(run().status, 0) << run().err;
    const std::string remake = "; remake the docs with scripts/bench --readme";
    // Configuration, model route and samples: what the row runs.
    const auto planned = csvRows(csv_, 3);
    ASSERT_FALSE(planned.empty()) << csv_;
    EXPECT_EQ(csvRows(readFile(AACUBE_SOURCE_DIR "/docs/bench.csv"), 3), planned)
        << "docs/bench.csv" << remake;

    const std::string benchDoc = readFile(AACUBE_SOURCE_DIR "/docs/bench.md");
    auto tabled =
        tableRows(between(benchDoc, "<!-- aacube-bench output: made by scripts/bench --readme -->",
                          "<!-- end of aacube-bench output -->"),
                  3);
    for (auto& cells : tabled) {
        cells[1] = cells[1] == "-" ? "" : cells[1];
    }
    EXPECT_EQ(tabled, planned) << "docs/bench.md" << remake;

    // The quality table: configuration and samples.
    const std::string howItWorks = readFile(AACUBE_SOURCE_DIR "/docs/how-it-works.md");
    const auto qualityRows =
        tableRows(readFile(benchRunFile(BenchRunKind::full, "quality table.md")), 2);
    ASSERT_FALSE(qualityRows.empty());
    EXPECT_EQ(tableRows(between(howItWorks,
                                "<!-- aacube-bench quality: made by scripts/bench --readme -->",
                                "<!-- end of aacube-bench quality -->"),
                        2),
              qualityRows)
        << "docs/how-it-works.md" << remake;
}

// Two runs, one with the timed rows (BenchRun's) and one without: the same quality figures.
TEST_F(QualityOnlyRun, GivesTheFiguresOfAFullRunToTheLastDigit) {
    ASSERT_EQ(run().status, 0) << run().err;
    const std::string fullCsvPath = benchRunFile(BenchRunKind::full, "figures.csv");
    const std::string qualityTablePath = benchRunFile(BenchRunKind::full, "quality table.md");
    const Finished fullRun = recordedRun(BenchRunKind::full);
    ASSERT_EQ(fullRun.status, 0) << fullRun.err;
    // What the full run writes as its quality table is what --quality-only prints.
    EXPECT_EQ(readFile(qualityTablePath), run().out);
    EXPECT_EQ(lineStarting(run().out, "quality at "), lineStarting(fullRun.out, "quality at "));
    std::vector<std::vector<std::string>> full;
    // The lens's row repeats the figures of the configuration it is shown over, and the quality
    // table leaves it out.
    const auto lensRow = [](const std::string& configuration) {
        return configuration.rfind("lens shown", 0) == 0;
    };
    for (const auto& cells : tableRows(fullRun.out)) {
        if (cells[1] == "client arrays" && !lensRow(cells[0])) {
            std::vector<std::string> quality = {cells[0], cells[2]};
            quality.insert(quality.end(), cells.begin() + QUALITY_CELL, cells.end());
            full.push_back(quality);
        }
    }
    EXPECT_EQ(tableRows(run().out), full);
    std::vector<std::string> lensQuality;
    std::vector<std::string> texturesQuality;
    for (const auto& cells : tableRows(fullRun.out)) {
        if (cells[1] == "client arrays" &&
            (lensRow(cells[0]) || cells[0] == "MSAA on (multisample textures)")) {
            (lensRow(cells[0]) ? lensQuality : texturesQuality)
                .assign(cells.begin() + QUALITY_CELL, cells.end());
        }
    }
    EXPECT_FALSE(lensQuality.empty());
    EXPECT_EQ(lensQuality, texturesQuality);

    // The CSV: the same quality fields, and no times.
    const std::vector<std::string> qualityLines = lines(csv_);
    ASSERT_EQ(qualityLines.size(), full.size() + 1) << csv_;
    EXPECT_EQ(qualityLines[0], CSV_HEADER);
    std::vector<std::vector<std::string>> fullQuality;
    for (const std::string& line : lines(readFile(fullCsvPath))) {
        const std::vector<std::string> fields = csvFields(line);
        if (fields.size() == CSV_FIELDS && fields[1] == "client arrays" && !lensRow(fields[0])) {
            fullQuality.push_back(fields);
        }
    }
    ASSERT_EQ(fullQuality.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        const std::vector<std::string> fields = csvFields(qualityLines[i + 1]);
        ASSERT_EQ(fields.size(), CSV_FIELDS) << qualityLines[i + 1];
        EXPECT_EQ(fields[0], fullQuality[i][0]);
        for (size_t k = 3; k < QUALITY_FIELD; ++k) {
            EXPECT_EQ(fields[k], "") << fields[0] << " field " << k;
        }
        for (size_t k = QUALITY_FIELD; k < CSV_FIELDS; ++k) {
            EXPECT_EQ(fields[k], fullQuality[i][k]) << fields[0] << " field " << k;
        }
    }
}

TEST(Bench, QualityChartNeedsBothFiguresOfARow) {
    if (!haveGnuplot()) {
        GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)";
    }
    SpacedDirectory directory;
    const std::string csvPath = directory / "no times.csv";
    // As --quality-only writes it: quality figures and no time.
    std::ofstream(csvPath) << CSV_HEADER
                           << "\nMSAA off,client arrays,1,,,,,,,,,,,,,,,30.0,0.7,0.5,0.01\n";
    const Finished none = runToEnd(
        AACUBE_GNUPLOT, {"-c", AACUBE_QUALITY_CHART_SCRIPT, csvPath, directory / "none.png"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("has both a quality figure and a time"), std::string::npos) << none.err;
}

// A frame's GPU time is part of the run: however the machine is loaded, none can be longer.
TEST(Bench, GpuTimesFitInTheRunEvenWithoutWarmup) {
    // The server's start is no part of the run.
    ASSERT_TRUE(usePrivateXServer());
    const auto start = std::chrono::steady_clock::now();
    const Finished run = runBench({"--frames", "2", "--warmup", "0"});
    const double runMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0) << run.err;
    const auto table = tableRows(run.out);
    ASSERT_FALSE(table.empty());
    for (const auto& cells : table) {
        ASSERT_EQ(cells.size(), TABLE_CELLS);
        for (size_t gpu : {7u, 9u}) {
            const std::string& high = cells[gpu + 1];
            if (high != "-") {
                EXPECT_LT(std::atof(high.substr(high.find('-') + 1).c_str()), runMs)
                    << cells[0] << ": " << high;
            }
        }
    }
}

TEST(Bench, SaysTheGpuColumnsAreMissingWithoutTimerQueries) {
    SpacedDirectory directory;
    const std::string csvPath = directory / "figures.csv";
    const Finished run = runBench({"--frames", "2", "--warmup", "0", "--csv", csvPath},
                                  {"MESA_EXTENSION_OVERRIDE=-GL_ARB_timer_query"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("GPU columns missing: the driver does not support GL_ARB_timer_query"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(std::string(CPU_HEADER) + COST_AND_QUALITY_HEADER), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("GPU frame ms"), std::string::npos);
    const auto table = tableRows(run.out);
    ASSERT_FALSE(table.empty());
    for (const auto& cells : table) {
        ASSERT_EQ(cells.size(), QUALITY_CELL_WITHOUT_GPU + QUALITY_COLUMNS) << cells[0];
        EXPECT_NE(cells[3], "-") << cells[0];
        // The quality needs no timer.
        EXPECT_EQ(cells[QUALITY_CELL_WITHOUT_GPU] == "-", cells[1] != "client arrays") << cells[0];
    }
    const std::vector<std::string> csvLines = lines(readFile(csvPath));
    ASSERT_EQ(csvLines.size(), table.size() + 1);
    for (size_t i = 1; i < csvLines.size(); ++i) {
        const std::vector<std::string> fields = csvFields(csvLines[i]);
        ASSERT_EQ(fields.size(), CSV_FIELDS);
        EXPECT_NE(fields[3], "");
        for (size_t gpu = 9; gpu < 15; ++gpu) {
            EXPECT_EQ(fields[gpu], "") << csvLines[i];
        }
    }

    if (haveGnuplot()) {
        const Image chart = drawChart(csvPath, directory / "chart.png");
        EXPECT_GT(columnsHolding(chart, FRAME_CPU), BAR_COLUMNS);
        EXPECT_GT(columnsHolding(chart, PASS_CPU), BAR_COLUMNS);
        EXPECT_EQ(pixelsOf(chart, FRAME_GPU), 0);
        EXPECT_EQ(pixelsOf(chart, PASS_GPU), 0);
        // The pass's cost by the CPU clock, then.
        const Image quality =
            drawChart(csvPath, directory / "quality.png", AACUBE_QUALITY_CHART_SCRIPT);
        EXPECT_GT(pixelsOf(quality, QUALITY_POINT), POINT);
    }
}

TEST(Bench, OnAnEightyColumnTerminalNoLineIsWider) {
    ASSERT_TRUE(usePrivateXServer());
    // script(1) gives the bench a pseudo-terminal for standard output and error alike.
    const Finished run = runToEnd("script", {"-qec",
                                             std::string("stty cols 80 rows 24 && exec '") +
                                                 AACUBE_BENCH + "' --frames 2 --warmup 0",
                                             "/dev/null"});
    EXPECT_EQ(run.status, 0) << run.out;
    // A terminal line ends at a line break or where a carriage return rewrites it.
    std::istringstream out(run.out);
    int shown = 0;
    for (std::string piece; std::getline(out, piece, '\r');) {
        for (const std::string& line : lines(piece)) {
            EXPECT_LT(line.size(), 80u) << line;
            ++shown;
        }
    }
    EXPECT_GT(shown, 20);
    EXPECT_EQ(run.out.find('|'), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("s left [round 2/2, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nMSAA off, 1 sample\r\n  client arrays  "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Medians; every column with --wide, --markdown or --csv FILE."),
              std::string::npos);
}

TEST(Bench, RunsFromADirectoryWithASpace) {
    SpacedDirectory directory;
    ASSERT_TRUE(directory.made());
    const std::string bench = directory / "aacube-bench";
    ASSERT_EQ(symlink(AACUBE_BENCH, bench.c_str()), 0);
    const Finished run = runToEnd(bench, {"--frames", "1", "--warmup", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.out, "| MSAA off | client arrays | 1 | "), 1) << run.out;
}

}  // namespace
