/*
 * Reduces timing samples to spreads and writes the bench's rows as Markdown tables, CSV and a
 * summary line. setCosts compares frame medians across rows, so it must run once those are set and
 * before printTable or writeCsv, which read the cost it stores. The writers only format: a figure
 * that was not measured becomes a dash in a table and an empty field in the CSV, which keeps the
 * columns aligned.
 */
#include "bench_results.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

// Picks the nearest sample without interpolating. With 10 samples the median is at 0.5 * 9 + 0.5 =
// 5, the upper of the middle two, and p = 0.9 gives 8.6, cut to index 8. `sorted` must be in
// ascending order and not empty, since size() - 1 would wrap round.
double percentile(const std::vector<double>& sorted, double p) {
    const auto at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[at];
}

// Formats in a stream of its own, so the precision and notation of the caller's stream stay as
// they are.
std::string fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

std::string median(const Spread& spread, int digits) {
    return spread.measured ? fixed(spread.median, digits) : "-";
}

std::string range(const Spread& spread, int digits) {
    return spread.measured ? fixed(spread.low, digits) + "-" + fixed(spread.high, digits) : "-";
}

// In quotes when it holds what would end the field.
std::string csvText(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the field is doubled, so a"b is written as "a""b".
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

// The quality columns' text: edge error, edge share off, image error, image share off against the
// box-filtered reference; edge and image error against the kernel's; the ring's error; the edge's
// width.
std::string qualityCells(const BenchRow& row) {
    if (!row.qualityMeasured) {
        // Eight dashes for the eight quality columns. The caller has already written the bar
        // before the first cell.
        return "- | - | - | - | - | - | - | - |";
    }
    auto percent = [](double share) { return fixed(100 * share, 2) + "%"; };
    // offShare gives a fraction, shown here as a percentage: 0.0123 becomes 1.23%. A negative edge
    // width stands for no measurement and becomes a dash.
    return fixed(meanLevels(row.quality.edge), 3) + " | " + percent(offShare(row.quality.edge)) +
           " | " + fixed(meanLevels(row.quality.whole), 3) + " | " +
           percent(offShare(row.quality.whole)) + " | " +
           fixed(meanLevels(row.kernelQuality.edge), 3) + " | " +
           fixed(meanLevels(row.kernelQuality.whole), 3) + " | " + fixed(meanLevels(row.ring), 3) +
           " | " + (row.edgeWidth >= 0 ? fixed(row.edgeWidth, 3) : "-") + " |";
}

// Column order and number must agree with QUALITY_RULE and qualityCells. The text starts after a
// bar that the caller writes and ends with its own, so it can close any table's header.
const char* const QUALITY_HEADER =
    " edge error (levels) | edge pixels off > 16 | image error (levels) | image pixels off > 16 |"
    " kernel edge error (levels) | kernel image error (levels) | ring error (levels) |"
    " edge width (px) |";
const char* const QUALITY_RULE = "---:|---:|---:|---:|---:|---:|---:|---:|";

std::string csvFields(const Spread& spread) {
    if (!spread.measured) {
        // Two commas make three empty fields: median, p10 and p90.
        return ",,";
    }
    return fixed(spread.median, 4) + "," + fixed(spread.low, 4) + "," + fixed(spread.high, 4);
}

std::string csvQuality(const BenchRow& row) {
    if (!row.qualityMeasured) {
        // Seven commas make eight empty fields, one for each quality column of writeCsv's header.
        // Measured shares stay fractions here, unlike the percentages of the tables.
        return ",,,,,,,";
    }
    return fixed(meanLevels(row.quality.edge), 4) + "," + fixed(offShare(row.quality.edge), 6) +
           "," + fixed(meanLevels(row.quality.whole), 4) + "," +
           fixed(offShare(row.quality.whole), 6) + "," +
           fixed(meanLevels(row.kernelQuality.edge), 4) + "," +
           fixed(meanLevels(row.kernelQuality.whole), 4) + "," + fixed(meanLevels(row.ring), 4) +
           "," + (row.edgeWidth >= 0 ? fixed(row.edgeWidth, 4) : "");
}

}  // namespace

// Takes the samples by value, so sorting leaves the caller's order alone. An empty set returns
// early because percentile cannot take one.
Spread spreadOf(std::vector<double> samples) {
    Spread spread;
    if (samples.empty()) {
        return spread;
    }
    std::sort(samples.begin(), samples.end());
    spread.measured = true;
    spread.median = percentile(samples, 0.5);
    spread.low = percentile(samples, 0.1);
    spread.high = percentile(samples, 0.9);
    return spread;
}

// The baseline is a row of the same route with MSAA off that is not resolve-only. A 3.0 ms median
// against a baseline of 2.0 gives 1.5, and the baseline itself gets 1. Without a baseline the
// row's cost is left untouched; if several match, the last one counts. The test for a positive
// median also prevents division by zero.
void setCosts(std::vector<BenchRow>& rows) {
    for (BenchRow& row : rows) {
        for (const BenchRow& off : rows) {
            if (!row.resolveOnly && !off.msaa && !off.resolveOnly && off.route == row.route &&
                off.frame.median > 0) {
                row.cost = row.frame.median / off.frame.median;
            }
        }
    }
}

// `withGpu` adds its four columns at the same place in the header, the rule and each row; a change
// to one needs the same change in the other two. The table has 21 columns with them and 17
// without.
void printTable(std::ostream& out, const std::vector<BenchRow>& rows, bool withGpu) {
    out << "| configuration | model route | samples | frame ms (median) | frame ms (p10-p90) "
           "| offscreen pass ms (median) | offscreen pass ms (p10-p90) |";
    if (withGpu) {
        out << " GPU frame ms (median) | GPU frame ms (p10-p90) | GPU pass ms (median) "
               "| GPU pass ms (p10-p90) |";
    }
    out << " FPS | cost vs MSAA off |" << QUALITY_HEADER << "\n|---|---|---:|---:|---:|---:|---:|";
    if (withGpu) {
        out << "---:|---:|---:|---:|";
    }
    out << "---:|---:|" << QUALITY_RULE << "\n";
    for (const BenchRow& row : rows) {
        out << "| " << row.configuration << " | " << (row.route.empty() ? "-" : row.route) << " | "
            << row.samples << " | " << median(row.frame, 2) << " | " << range(row.frame, 2) << " | "
            << median(row.pass, 3) << " | " << range(row.pass, 3) << " | ";
        if (withGpu) {
            out << median(row.gpuFrame, 2) << " | " << range(row.gpuFrame, 2) << " | "
                << median(row.gpuPass, 3) << " | " << range(row.gpuPass, 3) << " | ";
        }
        out << (row.fps > 0 ? fixed(row.fps, 1) : "-") << " | "
            << (row.cost > 0 ? fixed(row.cost, 2) + "x" : "-") << " | " << qualityCells(row)
            << "\n";
    }
    out.flush();
}

void printQualityTable(std::ostream& out, const std::vector<BenchRow>& rows) {
    out << "| configuration | samples |" << QUALITY_HEADER << "\n|---|---:|" << QUALITY_RULE
        << "\n";
    for (const BenchRow& row : rows) {
        // Resolve-only rows are left out of this table, though printTable and writeCsv include
        // them.
        if (!row.resolveOnly) {
            out << "| " << row.configuration << " | " << row.samples << " | " << qualityCells(row)
                << "\n";
        }
    }
    out.flush();
}

std::string qualityLine(int poses, int scale, int wantedScale, int side, long long edgePixels) {
    // A scale of 0 is what makeQualityReferences leaves when it could not render any reference.
    if (scale < 1) {
        return "quality not measured: the driver cannot make a single-sample target of the pass's "
               "size for the reference";
    }
    auto square = [](int n) { return std::to_string(n) + " x " + std::to_string(n); };
    // With scale 4 and side 600 the line says "4 x 4 the size (2400 x 2400)"; if 8 was wanted, it
    // adds that 4800 x 4800 was out of reach.
    std::string line = "quality at " + std::to_string(poses) +
                       " spin poses against the same pass rendered single-sampled at " +
                       square(scale) + " the size (" + square(scale * side) +
                       ") and box-filtered down";
    if (scale < wantedScale) {
        line += ", the largest the driver can make (not " + square(wantedScale * side) + ")";
    }
    return line + "; " + std::to_string(edgePixels) + " edge pixels";
}

// The header is fixed at 25 columns: unlike printTable, it includes the GPU fields even when no
// row has them. Each row must write its fields in this order.
void writeCsv(std::ostream& out, const std::vector<BenchRow>& rows) {
    out << "configuration,model_route,samples,"
           "frame_ms_median,frame_ms_p10,frame_ms_p90,"
           "pass_ms_median,pass_ms_p10,pass_ms_p90,"
           "gpu_frame_ms_median,gpu_frame_ms_p10,gpu_frame_ms_p90,"
           "gpu_pass_ms_median,gpu_pass_ms_p10,gpu_pass_ms_p90,"
           "fps,cost_vs_msaa_off,"
           "edge_error_levels,edge_share_off_16,image_error_levels,image_share_off_16,"
           "kernel_edge_error_levels,kernel_image_error_levels,ring_error_levels,edge_width_px\n";
    for (const BenchRow& row : rows) {
        out << csvText(row.configuration) << "," << csvText(row.route) << "," << row.samples << ","
            << csvFields(row.frame) << "," << csvFields(row.pass) << "," << csvFields(row.gpuFrame)
            << "," << csvFields(row.gpuPass) << "," << (row.fps > 0 ? fixed(row.fps, 2) : "") << ","
            << (row.cost > 0 ? fixed(row.cost, 4) : "") << "," << csvQuality(row) << "\n";
    }
    // Pushes buffered text out now, so a failed write shows in the stream's state when the caller
    // gets it back.
    out.flush();
}
