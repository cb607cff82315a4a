# What MSAA buys against what it costs: one point for each configuration of aacube-bench's CSV
# (the rows with quality figures), its edge error across and the median time of its offscreen pass
# up, with a bar from the 10th to the 90th percentile; the GPU time where the CSV has it, else the
# CPU clock's. Without rows that have both figures it draws nothing and says so.
#   gnuplot -c tools/bench/quality_chart.gp BENCH.csv CHART.png [TITLE]

if (ARGC < 2) {
    print "usage: gnuplot -c quality_chart.gp BENCH.csv CHART.png [TITLE]"
    exit status 2
}
csv = ARG1
png = ARG2
title = ARGC >= 3 ? ARG3 : "aacube-bench"

set datafile separator comma
set datafile columnheaders

# Columns: 7-9 the pass by the CPU clock, 13-15 on the GPU, 18 the edge error.
stats csv using (valid(18) && valid(7) ? 1 : 0) nooutput
if (STATS_sum == 0) {
    print "quality_chart.gp: no row of " . csv . " has both a quality figure and a time"
    exit status 1
}
stats csv using (valid(18) && valid(13) ? 1 : 0) nooutput
gpu = STATS_sum > 0
median = gpu ? 13 : 7
clock = gpu ? "on the GPU" : "by the CPU clock"
measured(c) = valid(18) ? column(c) : NaN

set terminal pngcairo size 1000,700 font "sans,10"
set output png
set title title . "\nwhat MSAA buys against what it costs: one point for each configuration" noenhanced
set xlabel "edge error: mean difference from the supersampled reference over the edge pixels, 8-bit levels"
set ylabel "offscreen pass, median ms " . clock . " (bars: 10th to 90th percentile)"
set xrange [0:*]
set yrange [0:*]
set offsets 0, graph 0.35, graph 0.1, 0
set grid
set key off

plot csv using (measured(18)):(measured(median)):(measured(median + 1)):(measured(median + 2)) \
         with yerrorbars pt 7 ps 1.5 lw 1.5 lc rgb "#4e79a7", \
     "" using (measured(18)):(measured(median)):(valid(18) ? strcol(1) : "") \
         with labels left offset char 1.5, 0 noenhanced
