#pragma once
// The bench's figures and the two ways it writes them: a markdown table and comma-separated
// values.

#include <ostream>
#include <string>
#include <vector>

// The median and the 10th to 90th percentile of a set of times, milliseconds.
struct Spread {
    bool measured = false;  // false when there were no samples
    double median = 0;
    double low = 0;
    double high = 0;
};

// Nearest-rank percentiles of the samples; not measured when there are none.
Spread spreadOf(std::vector<double> samples);

// One row of the table.
struct BenchRow {
    std::string configuration;
    std::string route;  // empty in the resolve rows, which draw no model
    int samples = 1;
    bool msaa = false;
    bool resolveOnly = false;
    Spread frame;
    Spread pass;
    Spread gpuFrame;
    Spread gpuPass;
    double fps = 0;
    double cost = 0;  // frame median over the same route's with MSAA off; 0 when not known
};

// Sets each frame row's cost from the MSAA-off row of the same model route.
void setCosts(std::vector<BenchRow>& rows);

// The markdown table; the GPU columns only with `withGpu`.
void printTable(std::ostream& out, const std::vector<BenchRow>& rows, bool withGpu);

// A header line and one line a row; an empty field where a figure was not measured. A text field
// is quoted only when it holds a comma, a quote or a line break.
void writeCsv(std::ostream& out, const std::vector<BenchRow>& rows);
