// The bench's statistics and its CSV, on figures made up for the purpose.
#include "bench_results.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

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
    EXPECT_FALSE(spreadOf({}).measured);
}

BenchRow frameRow(const std::string& route, bool msaa, double medianMs) {
    BenchRow row;
    row.configuration = msaa ? "MSAA on" : "MSAA off";
    row.route = route;
    row.msaa = msaa;
    row.frame = spreadOf({medianMs});
    return row;
}

TEST(BenchCost, IsTheFrameOverTheSameRoutesWithMsaaOff) {
    std::vector<BenchRow> rows = {frameRow("a", true, 30.0), frameRow("b", true, 30.0),
                                  frameRow("a", false, 20.0), frameRow("b", false, 10.0)};
    BenchRow resolve;
    resolve.configuration = "resolve alone (4 samples)";
    resolve.msaa = true;
    resolve.resolveOnly = true;
    resolve.frame = spreadOf({1.0});
    rows.push_back(resolve);
    setCosts(rows);
    EXPECT_DOUBLE_EQ(rows[0].cost, 1.5);
    EXPECT_DOUBLE_EQ(rows[1].cost, 3.0);
    EXPECT_DOUBLE_EQ(rows[2].cost, 1.0);
    EXPECT_DOUBLE_EQ(rows[3].cost, 1.0);
    EXPECT_EQ(rows[4].cost, 0.0);
}

TEST(BenchCsv, QuotesOnlyTheTextThatNeedsIt) {
    BenchRow row = frameRow("plain", true, 1.0);
    row.configuration = "with, comma and \"quotes\"";
    std::ostringstream out;
    writeCsv(out, {row});
    const std::string text = out.str();
    const std::string line = text.substr(text.find('\n') + 1);
    EXPECT_EQ(line.rfind("\"with, comma and \"\"quotes\"\"\",plain,1,1.0000,1.0000,1.0000,,,", 0),
              0u)
        << line;
}

}  // namespace
