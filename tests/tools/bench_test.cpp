// aacube-bench run for a few frames, as a user runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Outcome {
    int status = -1;  // exit status, or -1 when the program could not start or died by a signal
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A fresh directory whose name holds spaces, removed with what is in it at the end of its scope.
class SpacedDirectory {
  public:
    SpacedDirectory() {
        char name[] = "/tmp/aacube bench test XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    ~SpacedDirectory() {
        if (!path_.empty()) {
            // Spawned without a shell, so the spaces need no quoting.
            const char* const argv[] = {"rm", "-rf", path_.c_str(), nullptr};
            pid_t pid = 0;
            if (posix_spawnp(&pid, "rm", nullptr, nullptr, const_cast<char**>(argv), environ) ==
                0) {
                waitpid(pid, nullptr, 0);
            }
        }
    }
    SpacedDirectory(const SpacedDirectory&) = delete;
    SpacedDirectory& operator=(const SpacedDirectory&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    bool made() const { return !path_.empty(); }

  private:
    std::string path_;
};

// Runs `binary` with `arguments` directly, with no shell between: paths with spaces or other
// characters a shell would act on reach it as they are. `environment` entries ("NAME=value") are
// added to this process's own, and win over them.
Outcome runProgram(const std::string& binary, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {}) {
    Outcome run;
    SpacedDirectory scratch;
    if (!scratch.made()) {
        return run;
    }
    const std::string outPath = scratch / "stdout";
    const std::string errPath = scratch / "stderr";

    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // The added entries first: a name given twice means its first value.
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

Outcome runBench(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}) {
    return runProgram(AACUBE_BENCH, arguments, environment);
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

// The chart's picture as 8-bit RGB; empty when it cannot be read.
struct Picture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;
};

Picture readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

int pixelsOf(const Picture& picture, unsigned colour) {
    int n = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const unsigned rgb = picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2];
        n += rgb == colour ? 1 : 0;
    }
    return n;
}

// The chart's bar colours, as its key shows them.
constexpr unsigned FRAME_CPU = 0x4e79a7;
constexpr unsigned FRAME_GPU = 0xa0cbe8;
constexpr unsigned PASS_CPU = 0xf28e2b;
constexpr unsigned PASS_GPU = 0xffbe7d;
// More than the key's sample of a colour covers: the bars are there too.
constexpr int BARS = 3000;

bool haveGnuplot() {
    return std::string(AACUBE_GNUPLOT).find("NOTFOUND") == std::string::npos;
}

// The chart drawn from the CSV as scripts/bench draws it.
Picture drawChart(const std::string& csvPath, const std::string& pngPath) {
    const Outcome run = runProgram(AACUBE_GNUPLOT, {"-c", AACUBE_CHART_SCRIPT, csvPath, pngPath,
                                                    "aacube-bench: a test's chart"});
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
const char* const CSV_HEADER =
    "configuration,model_route,samples,frame_ms_median,frame_ms_p10,frame_ms_p90,"
    "pass_ms_median,pass_ms_p10,pass_ms_p90,gpu_frame_ms_median,gpu_frame_ms_p10,"
    "gpu_frame_ms_p90,gpu_pass_ms_median,gpu_pass_ms_p10,gpu_pass_ms_p90,fps,cost_vs_msaa_off";

TEST(Bench, HelpSaysWhatEachColumnMeans) {
    const Outcome run = runBench({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: aacube-bench [--frames N] [--warmup N] [--csv FILE]\n", 0), 0u)
        << run.out;
    for (const char* said :
         {"GL_MAX_SAMPLES", "display list", "resolve alone", "  --csv FILE", "  frame ms  ",
          "  offscreen pass ms  ", "  GPU frame ms  ", "  GPU pass ms  ", "  FPS  ",
          "  cost vs MSAA off  ", "GL_TIME_ELAPSED", "GL_ARB_timer_query", "frame_ms_p10"}) {
        EXPECT_NE(run.out.find(said), std::string::npos) << said;
    }
}

TEST(Bench, RefusesBadOptionsBeforeOpeningAWindow) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"--frames"}, 2, "usage: aacube-bench"},
        {{"--frames", "0"}, 2, "usage: aacube-bench"},
        {{"--frames", "5x"}, 2, "usage: aacube-bench"},
        {{"--frames", "99999999999"}, 2, "usage: aacube-bench"},
        {{"--warmup", "-1"}, 2, "usage: aacube-bench"},
        {{"--csv"}, 2, "usage: aacube-bench"},
        {{"--fast"}, 2, "usage: aacube-bench"},
        {{"--csv", "/nonexistent/figures.csv"}, 1, "aacube-bench: cannot write /nonexistent/"},
    };
    for (const auto& c : cases) {
        // No display: reaching the window would fail differently.
        const Outcome run = runBench(c.arguments, {"DISPLAY=:999999"});
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments[0] << run.err;
        EXPECT_EQ(run.out, "") << c.arguments[0];
    }
}

// One run of every row, shared by the tests that read its table and figures.
class BenchRun : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        directory_ = new SpacedDirectory;
        csvPath_ = *directory_ / "bench figures.csv";
        run_ = new Outcome(runBench({"--frames", "3", "--warmup", "1", "--csv", csvPath_}));
        csv_ = readFile(csvPath_);
    }
    static void TearDownTestSuite() {
        delete run_;
        delete directory_;
    }
    static const Outcome& run() { return *run_; }

    static SpacedDirectory* directory_;
    static Outcome* run_;
    static std::string csvPath_;
    static std::string csv_;
};
SpacedDirectory* BenchRun::directory_ = nullptr;
Outcome* BenchRun::run_ = nullptr;
std::string BenchRun::csvPath_;
std::string BenchRun::csv_;

TEST_F(BenchRun, PrintsEveryRowAndItsProgress) {
    ASSERT_EQ(run().status, 0) << run().err;
    // Xvfb offers no swap control.
    EXPECT_NE(run().out.find("\n3 frames per row, 800 x 800 window, 256 x 256 offscreen target, "
                             "swap interval unknown (the window system offers no swap control to "
                             "read it from)\n"),
              std::string::npos)
        << run().out;
    EXPECT_NE(run().out.find(std::string(CPU_HEADER) + GPU_HEADER + " FPS | cost vs MSAA off |\n"),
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
    // Progress on standard error: the rows take their turns at the frames round by round.
    const auto table = tableRows(run().out);
    EXPECT_EQ(static_cast<int>(table.size()), 9 + 2 * sampleRows);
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
        ASSERT_EQ(cells.size(), 13u);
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

TEST_F(BenchRun, WritesTheTablesFiguresAsCsv) {
    ASSERT_EQ(run().status, 0) << run().err;
    const std::vector<std::string> csvLines = lines(csv_);
    const auto table = tableRows(run().out);
    ASSERT_EQ(csvLines.size(), table.size() + 1) << csv_;
    EXPECT_EQ(csvLines[0], CSV_HEADER);
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& cells = table[i];
        const std::vector<std::string> fields = csvFields(csvLines[i + 1]);
        ASSERT_EQ(fields.size(), 17u) << csvLines[i + 1];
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
    }
}

TEST_F(BenchRun, ChartShowsFrameAndPassOnBothClocks) {
    ASSERT_EQ(run().status, 0) << run().err;
    if (!haveGnuplot()) {
        GTEST_SKIP() << "gnuplot is not installed (Debian package gnuplot-nox)";
    }
    const Picture chart = drawChart(csvPath_, *directory_ / "bench chart.png");
    EXPECT_EQ(chart.width, 1400u);
    EXPECT_EQ(chart.height, 900u);
    for (unsigned colour : {FRAME_CPU, FRAME_GPU, PASS_CPU, PASS_GPU}) {
        EXPECT_GT(pixelsOf(chart, colour), BARS) << std::hex << colour;
    }
}

// A frame's GPU time is part of the run: however the machine is loaded, none can be longer.
TEST(Bench, GpuTimesFitInTheRunEvenWithoutWarmup) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = runBench({"--frames", "2", "--warmup", "0"});
    const double runMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0) << run.err;
    const auto table = tableRows(run.out);
    ASSERT_FALSE(table.empty());
    for (const auto& cells : table) {
        ASSERT_EQ(cells.size(), 13u);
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
    const Outcome run = runBench({"--frames", "2", "--warmup", "0", "--csv", csvPath},
                                 {"MESA_EXTENSION_OVERRIDE=-GL_ARB_timer_query"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("GPU columns missing: the driver does not support GL_ARB_timer_query"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(std::string(CPU_HEADER) + " FPS | cost vs MSAA off |\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("GPU frame ms"), std::string::npos);
    const auto table = tableRows(run.out);
    ASSERT_FALSE(table.empty());
    for (const auto& cells : table) {
        EXPECT_EQ(cells.size(), 9u) << cells[0];
        EXPECT_NE(cells[3], "-") << cells[0];
    }
    const std::vector<std::string> csvLines = lines(readFile(csvPath));
    ASSERT_EQ(csvLines.size(), table.size() + 1);
    for (size_t i = 1; i < csvLines.size(); ++i) {
        const std::vector<std::string> fields = csvFields(csvLines[i]);
        ASSERT_EQ(fields.size(), 17u);
        EXPECT_NE(fields[3], "");
        for (size_t gpu = 9; gpu < 15; ++gpu) {
            EXPECT_EQ(fields[gpu], "") << csvLines[i];
        }
    }

    if (haveGnuplot()) {
        const Picture chart = drawChart(csvPath, directory / "chart.png");
        EXPECT_GT(pixelsOf(chart, FRAME_CPU), BARS);
        EXPECT_GT(pixelsOf(chart, PASS_CPU), BARS);
        EXPECT_EQ(pixelsOf(chart, FRAME_GPU), 0);
        EXPECT_EQ(pixelsOf(chart, PASS_GPU), 0);
    }
}

TEST(Bench, RunsFromADirectoryWithASpace) {
    SpacedDirectory directory;
    ASSERT_TRUE(directory.made());
    const std::string bench = directory / "aacube-bench";
    ASSERT_EQ(symlink(AACUBE_BENCH, bench.c_str()), 0);
    const Outcome run = runProgram(bench, {"--frames", "1", "--warmup", "0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.out, "| MSAA off | client arrays | 1 | "), 1) << run.out;
}

}  // namespace
