# The bench's chart: median frame and offscreen-pass times of every row of aacube-bench's CSV,
# with bars from the 10th to the 90th percentile; the GPU times beside the CPU ones where the CSV
# has them.
#   gnuplot -c tools/bench/chart.gp BENCH.csv CHART.png [TITLE]

if (ARGC < 2) {
    print "usage: gnuplot -c chart.gp BENCH.csv CHART.png [TITLE]"
    exit status 2
}
csv = ARG1
png = ARG2
title = ARGC >= 3 ? ARG3 : "aacube-bench"

set datafile separator comma
set datafile columnheaders

# Rows with a GPU pass time; a CSV from a driver without timer queries has none.
stats csv using (valid(13) ? 1 : 0) nooutput
gpu = STATS_sum > 0

set terminal pngcairo size 1400,900 font "sans,10"
set output png
set title title . "\nmedian times; the bars span the 10th to the 90th percentile" noenhanced
set style data histogram
set style histogram errorbars gap 1.5 lw 1
set style fill solid 1.0 border -1
set boxwidth 0.9
set xtics rotate by 90 right nomirror noenhanced
set ytics nomirror
set ylabel "milliseconds"
set yrange [0:*]
set grid ytics
set key top right noenhanced
set bmargin 18
set lmargin 10

label(configuration, route) = route eq "" ? configuration : configuration . "\n" . route

if (gpu) {
    plot csv using 4:5:6:xtic(label(strcol(1), strcol(2))) title "frame, CPU clock" lc rgb "#4e79a7", \
         "" using 10:11:12 title "frame, GPU" lc rgb "#a0cbe8", \
         "" using 7:8:9 title "offscreen pass, CPU clock" lc rgb "#f28e2b", \
         "" using 13:14:15 title "offscreen pass, GPU" lc rgb "#ffbe7d"
} else {
    plot csv using 4:5:6:xtic(label(strcol(1), strcol(2))) title "frame, CPU clock" lc rgb "#4e79a7", \
         "" using 7:8:9 title "offscreen pass, CPU clock" lc rgb "#f28e2b"
}
