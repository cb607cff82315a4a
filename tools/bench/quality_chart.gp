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

# Each point's name beside it; the names of points that nearly coincide (as multisample textures
# and renderbuffers often do) go one under another.
array names[1000]
array xs[1000]
array ys[1000]
points = 0
stats csv using (valid(18) && valid(median) ? \
    (points = points + 1, names[points] = strcol(1), xs[points] = column(18), \
     ys[points] = column(median), 1) : 0) nooutput
xmax = 0
ymax = 0
do for [i = 1:points] {
    xmax = xs[i] > xmax ? xs[i] : xmax
    ymax = ys[i] > ymax ? ys[i] : ymax
}
do for [i = 1:points] {
    below = 0
    do for [j = 1:i - 1] {
        if (abs(xs[j] - xs[i]) <= 0.03 * xmax && abs(ys[j] - ys[i]) <= 0.04 * ymax) {
            below = below + 1
        }
    }
    set label i names[i] at xs[i], ys[i] left offset char 1.5, -1.3 * below noenhanced
}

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
         with yerrorbars pt 7 ps 1.5 lw 1.5 lc rgb "#4e79a7"
