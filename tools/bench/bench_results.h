#pragma once
// The bench's figures and the two ways it writes them: a markdown table and comma-separated
// values.

#include "image_quality.h"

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
    bool qualityMeasured = false;
    // Pooled over the quality poses: against the box-filtered reference, against the reference
    // filtered with the row's own kernel (the box-filtered one for a blit), and over the ring
    // inside the outline against the box-filtered one.
    ImageError quality;
    ImageError kernelQuality;
    ErrorSum ring;
    double edgeWidth = -1.0;  // the straight edge's 10 to 90% width, pixels; -1 when none was found
};

// Sets each frame row's cost from the MSAA-off row of the same model route.
void setCosts(std::vector<BenchRow>& rows);

// The markdown table, the quality columns beside the cost; the GPU columns only with `withGpu`.
void printTable(std::ostream& out, const std::vector<BenchRow>& rows, bool withGpu);

// The markdown table of the configurations and their quality columns alone; the resolve rows
// are left out.
void printQualityTable(std::ostream& out, const std::vector<BenchRow>& rows);

// The header line that says how the quality figures were made: `poses` poses against a reference
// at `scale` (wanted `wantedScale`) times the pass's `side` pixels, with `edgePixels` edge pixels
// over all of them; scale 0 means none could be made.
std::string qualityLine(int poses, int scale, int wantedScale, int side, long long edgePixels);

// A header line and one line a row; an empty field where a figure was not measured. A text field
// is quoted only when it holds a comma, a quote or a line break.
void writeCsv(std::ostream& out, const std::vector<BenchRow>& rows);
