#pragma once
// The bench's runs that several tests read. Each is made once per suite run, on an X server of its
// own, by tools_bench_runs (the ctest fixture that the tests reading it require), and left in
// files of the build tree: its standard output and error, its exit status and what it wrote.
#include <string>
#include <vector>

enum class BenchRunKind {
    // Every row, timed for a few frames, with the CSV and the quality table written.
    full,
    // --quality-only, with the CSV.
    qualityOnly,
};

// The folder the runs are kept in; its name holds a space, which the bench's paths must survive.
inline std::string benchRunsDirectory() {
    return AACUBE_BENCH_RUNS_DIR;
}

// The name a run goes by on the fixture's command line and in its files' names.
inline std::string benchRunName(BenchRunKind kind) {
    return kind == BenchRunKind::full ? "full" : "quality-only";
}

// The run's file `what`: "stdout", "stderr", "status", "figures.csv" or "quality table.md".
inline std::string benchRunFile(BenchRunKind kind, const std::string& what) {
    return benchRunsDirectory() + "/" + benchRunName(kind) + " " + what;
}

// What the bench is given for the run.
inline std::vector<std::string> benchRunArguments(BenchRunKind kind) {
    if (kind == BenchRunKind::full) {
        return {"--frames",        "3",
                "--warmup",        "1",
                "--csv",           benchRunFile(kind, "figures.csv"),
                "--quality-table", benchRunFile(kind, "quality table.md")};
    }
    return {"--quality-only", "--csv", benchRunFile(kind, "figures.csv")};
}
