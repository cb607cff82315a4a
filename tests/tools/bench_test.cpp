// aacube-bench run for a few frames, as a user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct BenchRun {
    int status = -1;
    std::string out;
    std::string err;
};

BenchRun runBench(const std::string& arguments) {
    const std::string errPath = "/tmp/aacube-bench-err-" + std::to_string(getpid());
    const std::string command = std::string(AACUBE_BENCH) + " " + arguments + " 2>" + errPath;
    BenchRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    unlink(errPath.c_str());
    return run;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(Bench, HelpSaysWhatItMeasures) {
    const BenchRun run = runBench("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: aacube-bench"), std::string::npos);
    EXPECT_NE(run.out.find("GL_MAX_SAMPLES"), std::string::npos);
    EXPECT_NE(run.out.find("display list"), std::string::npos);
    EXPECT_EQ(runBench("--frames").status, 2);
    EXPECT_EQ(runBench("--frames 0").status, 2);
}

TEST(Bench, PrintsEveryRowAndItsProgress) {
    const BenchRun run = runBench("--frames 3 --warmup 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find("| configuration | model route | samples | frame ms (median) | "
                     "frame ms (p10-p90) | offscreen pass ms (median) | FPS | cost vs MSAA off |"),
        std::string::npos)
        << run.out;
    for (const char* target : {"| MSAA on, multisample textures | ",
                               "| MSAA on, multisample renderbuffers | ", "| MSAA off | "}) {
        for (const char* route : {"client arrays | ", "display list | ", "buffer objects | "}) {
            EXPECT_EQ(countOf(run.out, std::string(target) + route), 1) << target << route;
        }
    }
    // One row per sample count the driver offers; llvmpipe offers at least 4.
    EXPECT_GE(countOf(run.out, " samples | client arrays | "), 1);
    EXPECT_EQ(countOf(run.out, "| MSAA off | client arrays | 1 | "), 1);
    EXPECT_NE(run.out.find("1.00x |"), std::string::npos);
    // Progress, one line a row, on standard error.
    const int rows = countOf(run.out, "\n| MSAA");
    EXPECT_EQ(countOf(run.err, "] MSAA"), rows);
    EXPECT_NE(run.err.find("[1/" + std::to_string(rows) + "] "), std::string::npos) << run.err;
}

}  // namespace
