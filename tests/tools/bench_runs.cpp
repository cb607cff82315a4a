// Makes one of the bench's shared runs (see bench_runs.h): tools_bench_runs full | quality-only.
// Fails only when the run cannot be made and kept; what the bench did is for the tests to judge.
#include "support/child_process.h"
#include "support/private_x_server.h"
#include "tools/bench_runs.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string wanted = argc == 2 ? argv[1] : "";
    BenchRunKind kind = BenchRunKind::full;
    if (wanted == benchRunName(BenchRunKind::qualityOnly)) {
        kind = BenchRunKind::qualityOnly;
    } else if (wanted != benchRunName(BenchRunKind::full)) {
        std::fprintf(stderr, "usage: tools_bench_runs full | quality-only\n");
        return 2;
    }
    if (mkdir(benchRunsDirectory().c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(benchRunsDirectory().c_str());
        return 1;
    }
    // A run that fails to write a file must not leave the last suite run's there.
    for (const char* what : {"stdout", "stderr", "status", "figures.csv", "quality table.md"}) {
        std::remove(benchRunFile(kind, what).c_str());
    }
    if (!usePrivateXServer()) {
        std::fprintf(stderr, "tools_bench_runs: Xvfb did not start\n");
        return 1;
    }
    const Finished run = runToEnd(AACUBE_BENCH, benchRunArguments(kind));
    if (!write(benchRunFile(kind, "stdout"), run.out) ||
        !write(benchRunFile(kind, "stderr"), run.err) ||
        !write(benchRunFile(kind, "status"), std::to_string(run.status) + "\n")) {
        std::fprintf(stderr, "tools_bench_runs: cannot write in %s\n",
                     benchRunsDirectory().c_str());
        return 1;
    }
    std::printf("aacube-bench %s: exit status %d\n", wanted.c_str(), run.status);
    return 0;
}
