// The bench's statistics and its CSV, on figures made up for the purpose.
#include "bench_results.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The figures are samples themselves, with nothing interpolated between them. Of two samples the
// median is the larger, 2.0, not the mean 1.5. With 1 to 11 sorted and places counted from 0,
// places 1, 5 and 9 hold 2, 6 and 10.
TEST(BenchSpread, IsTheNearestRankMedianAndTenthToNinetiethPercentile) {
    const struct {
        std::vector<double> samples;
        double median;
        double low;
        double high;
    } cases[] = {
        {{7.0}, 7.0, 7.0, 7.0},
        {{2.0, 1.0}, 2.0, 1.0, 2.0},
        {{3.0, 1.0, 2.0}, 2.0, 1.0, 3.0},
        // Unsorted 1..11: ranks 1, 6 and 10 of 0..10.
        {{11, 1, 10, 2, 9, 3, 8, 4, 7, 5, 6}, 6.0, 2.0, 10.0},
    };
    for (const auto& c : cases) {
        const Spread spread = spreadOf(c.samples);
        EXPECT_TRUE(spread.measured);
        EXPECT_EQ(spread.median, c.median) << c.samples.size();
        EXPECT_EQ(spread.low, c.low) << c.samples.size();
        EXPECT_EQ(spread.high, c.high) << c.samples.size();
    }
    // Without samples there are no figures to compare, just the flag, which the writers show as
    // "-" or an empty field.
    EXPECT_FALSE(spreadOf({}).measured);
}

// A row with one timing, so its median, low and high are all medianMs. What is not set here keeps
// its default, which lets the tests below count on empty fields.
BenchRow frameRow(const std::string& route, bool msaa, double medianMs) {
    BenchRow row;
    row.configuration = msaa ? "MSAA on" : "MSAA off";
    row.route = route;
    row.msaa = msaa;
    row.frame = spreadOf({medianMs});
    return row;
}

// Each row is divided by the MSAA-off row of the same route: 30 / 20 = 1.5 for "a" and 30 / 10 = 3
// for "b". Different off times make a mix-up of the routes show.
TEST(BenchCost, IsTheFrameOverTheSameRoutesWithMsaaOff) {
    std::vector<BenchRow> rows = {frameRow("a", true, 30.0), frameRow("b", true, 30.0),
                                  frameRow("a", false, 20.0), frameRow("b", false, 10.0)};
    BenchRow resolve;
    resolve.configuration = "resolve alone (4 samples)";
    resolve.msaa = true;
    resolve.resolveOnly = true;
    resolve.frame = spreadOf({1.0});
    rows.push_back(resolve);
    // Called once the list is full, because here the MSAA-off rows stand after the rows that are
    // measured against them.
    setCosts(rows);
    EXPECT_DOUBLE_EQ(rows[0].cost, 1.5);
    EXPECT_DOUBLE_EQ(rows[1].cost, 3.0);
    EXPECT_DOUBLE_EQ(rows[2].cost, 1.0);
    EXPECT_DOUBLE_EQ(rows[3].cost, 1.0);
    // A resolve alone has no frame with MSAA off to be compared with, so its cost stays 0.
    EXPECT_EQ(rows[4].cost, 0.0);
}

// A comma or a quote puts the field in quotes, with each inner quote doubled; the route "plain"
// stays bare.
TEST(BenchCsv, QuotesOnlyTheTextThatNeedsIt) {
    BenchRow row = frameRow("plain", true, 1.0);
    row.configuration = "with, comma and \"quotes\"";
    std::ostringstream out;
    writeCsv(out, {row});
    const std::string text = out.str();
    // Skips the header line, leaving the row at position 0 for the prefix check.
    const std::string line = text.substr(text.find('\n') + 1);
    EXPECT_EQ(line.rfind("\"with, comma and \"\"quotes\"\"\",plain,1,1.0000,1.0000,1.0000,,,", 0),
              0u)
        << line;
}

// A row whose quality figures are known: 40 edge pixels 300 levels off in all, 10 of them off by
// more than 16; 1000 pixels in all, 450 levels off, the same 10 off. Against its kernel's
// reference 60 and 900 levels off; 20 ring pixels 120 levels off; an edge 1.25 pixels wide.
BenchRow qualityRow() {
    BenchRow row = frameRow("client arrays", true, 2.0);
    row.samples = 4;
    row.qualityMeasured = true;
    // The numbers are pixels, summed levels and pixels off by more than 16. A mean divides the
    // levels by three times the pixels, which is why 40 pixels give the divisor 120 below.
    row.quality.edge = {40, 300, 10};
    row.quality.whole = {1000, 450, 10};
    row.kernelQuality.edge = {40, 60, 0};
    row.kernelQuality.whole = {1000, 900, 3};
    row.ring = {20, 120, 1};
    row.edgeWidth = 1.25;
    return row;
}

// Three rows cover the three ways a row can look: fully measured, timed without quality, and a
// resolve alone.
TEST(BenchQuality, TheTablesShowTheMeanLevelsAndTheSharesOff) {
    // 300 / 120 = 2.5 levels, 10 / 40 = 25%; 450 / 3000 = 0.15 levels, 10 / 1000 = 1%.
    BenchRow unmeasured = frameRow("display list", true, 2.0);
    BenchRow resolve = frameRow("", true, 1.0);
    resolve.configuration = "resolve alone (4 samples)";
    resolve.resolveOnly = true;
    const std::vector<BenchRow> rows = {qualityRow(), unmeasured, resolve};

    std::ostringstream table;
    // False leaves out the GPU columns, so the unmeasured row has twelve dashes: two for the pass,
    // then FPS, cost and the eight of quality.
    printTable(table, rows, false);
    const std::string text = table.str();
    EXPECT_NE(
        text.find(" | FPS | cost vs MSAA off | edge error (levels) | edge pixels off > 16 | "
                  "image error (levels) | image pixels off > 16 | kernel edge error (levels) "
                  "| kernel image error (levels) | ring error (levels) | edge width (px) |\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"), std::string::npos)
        << text;
    // 60 / 120 = 0.5, 900 / 3000 = 0.3, 120 / 60 = 2 levels.
    EXPECT_NE(text.find(" | 2.500 | 25.00% | 0.150 | 1.00% | 0.500 | 0.300 | 2.000 | 1.250 |\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("| display list | 1 | 2.00 | 2.00-2.00 | - | - | - | - | - | - | - | - | - "
                        "| - | - | - |\n"),
              std::string::npos)
        << text;

    // This table has no route column and drops the resolve row, but keeps a row whose quality was
    // not measured, with dashes.
    std::ostringstream quality;
    printQualityTable(quality, rows);
    EXPECT_EQ(quality.str(),
              "| configuration | samples | edge error (levels) | edge pixels off > 16 | "
              "image error (levels) | image pixels off > 16 | kernel edge error (levels) | "
              "kernel image error (levels) | ring error (levels) | edge width (px) |\n"
              "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n"
              "| MSAA on | 4 | 2.500 | 25.00% | 0.150 | 1.00% | 0.500 | 0.300 | 2.000 | 1.250 |\n"
              "| MSAA on | 1 | - | - | - | - | - | - | - | - |\n");
}

// Shares are fractions here and percentages in the tables: 10 / 40 is 0.250000 in the CSV and
// 25.00% there.
TEST(BenchQuality, TheCsvHasTheFiguresAfterTheCost) {
    std::ostringstream out;
    writeCsv(out, {qualityRow(), frameRow("display list", true, 2.0)});
    const std::string text = out.str();
    const std::string header = text.substr(0, text.find('\n'));
    // Compares from the cost to the end of the line, so a column added after the edge width fails
    // too.
    EXPECT_EQ(header.substr(header.find(",cost_vs_msaa_off,")),
              ",cost_vs_msaa_off,edge_error_levels,edge_share_off_16,image_error_levels,"
              "image_share_off_16,kernel_edge_error_levels,kernel_image_error_levels,"
              "ring_error_levels,edge_width_px");
    EXPECT_NE(text.find(",,2.5000,0.250000,0.1500,0.010000,0.5000,0.3000,2.0000,1.2500\n"),
              std::string::npos)
        << text;
    // Nineteen empty fields: pass, GPU frame and GPU pass, FPS, cost and the eight of quality.
    EXPECT_NE(text.find("display list,1,2.0000,2.0000,2.0000,,,,,,,,,,,,,,,,,,,\n"),
              std::string::npos)
        << text;
    // An edge that was not found leaves its field empty and its cell "-".
    BenchRow noEdge = qualityRow();
    // A negative width stands for an edge that was not found; the row's other quality figures are
    // still written.
    noEdge.edgeWidth = -1.0;
    std::ostringstream csv;
    writeCsv(csv, {noEdge});
    EXPECT_NE(csv.str().find(",2.0000,\n"), std::string::npos) << csv.str();
    std::ostringstream table;
    printQualityTable(table, {noEdge});
    EXPECT_NE(table.str().find(" | 2.000 | - |\n"), std::string::npos) << table.str();
}

// The reference's side is the scale times the target's 256: 8 gives 2048 and 5 gives 1280. A scale
// below the wanted 8 adds the size that was not possible, and 0 replaces the whole line, edge
// pixels included.
TEST(BenchQuality, TheHeaderSaysTheScaleOfTheReference) {
    const struct {
        int scale;
        const char* line;
    } cases[] = {
        {8,
         "quality at 8 spin poses against the same pass rendered single-sampled at 8 x 8 the size "
         "(2048 x 2048) and box-filtered down; 1234 edge pixels"},
        {5,
         "quality at 8 spin poses against the same pass rendered single-sampled at 5 x 5 the size "
         "(1280 x 1280) and box-filtered down, the largest the driver can make (not 2048 x 2048); "
         "1234 edge pixels"},
        {0,
         "quality not measured: the driver cannot make a single-sample target of the pass's size "
         "for the reference"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qualityLine(8, c.scale, 8, 256, 1234), c.line);
    }
}

}  // namespace
