# The sentences of the docs that state the bench's figures, written from aacube-bench's CSV so
# that they always come from the run that made the tables beside them. scripts/bench --readme puts
# each paragraph between the docs' "aacube-bench prose NAME" markers.
#
#   awk -f tools/bench/prose.awk -v paragraph=NAME [-v processors=N] BENCH.csv
#
#   run       the machine the figures come from (needs processors)
#   costs     what MSAA costs in time: the pass, the frame, the resolve, the routes, the counts
#   buys      what MSAA buys in quality, and for how much of the pass's time
#   resolve   what the resolve buys, for docs/how-it-works.md; needs no timing (a CSV from
#             aacube-bench --quality-only will do)
#   choices   what the shading modes and the resolve's kernels buy against the defaults, and
#             what they cost where the CSV has times
#
# Rows and columns are found by name; rows it does not know (another configuration) are ignored,
# except that every row with a model route counts as a frame row.

BEGIN {
    FS = ","
    TEXTURES = "MSAA on (multisample textures)"
    RENDERBUFFERS = "MSAA on (multisample renderbuffers)"
    OFF = "MSAA off"
    PROGRAM_ROUTE = "client arrays"
    rows = 0
}

# split_csv(LINE, FIELDS): the fields of one CSV line, quoted ones unquoted; returns their number.
function split_csv(line, fields,    n, field, i, c, quoted) {
    n = 0
    field = ""
    quoted = 0
    for (i = 1; i <= length(line); ++i) {
        c = substr(line, i, 1)
        if (quoted) {
            if (c == "\"" && substr(line, i + 1, 1) == "\"") {
                field = field "\""
                ++i
            } else if (c == "\"") {
                quoted = 0
            } else {
                field = field c
            }
        } else if (c == "\"") {
            quoted = 1
        } else if (c == ",") {
            fields[++n] = field
            field = ""
        } else {
            field = field c
        }
    }
    fields[++n] = field
    return n
}

{
    sub(/\r$/, "")
    count = split_csv($0, fields)
    if (NR == 1) {
        for (i = 1; i <= count; ++i) {
            column[fields[i]] = i
        }
        columns = count
        next
    }
    ++rows
    for (i = 1; i <= count; ++i) {
        cell[rows, i] = fields[i]
    }
    for (; i <= columns; ++i) {
        cell[rows, i] = ""
    }
    row_of[value(rows, "configuration") SUBSEP value(rows, "model_route")] = rows
}

# value(ROW, NAME): the cell of ROW in the column NAME, "" where it was not measured.
function value(row, name) {
    return (name in column) ? cell[row, column[name]] : ""
}

# find(CONFIGURATION, ROUTE): the row of that configuration and route, or 0.
function find(configuration, route,    key) {
    key = configuration SUBSEP route
    return (key in row_of) ? row_of[key] : 0
}

# figure(X): a figure as the prose writes it: three digits or fewer, as the table's spread allows.
function figure(x) {
    x += 0
    if (x >= 100) {
        return sprintf("%.0f", x)
    }
    if (x >= 1) {
        return sprintf("%.1f", x)
    }
    return sprintf("%.2f", x)
}

function percent(share) {
    return sprintf("%.0f%%", 100 * share)
}

# span(LOW, HIGH, TEXT): "LOW to HIGH" as figures, or one figure where they print the same.
function span(low, high) {
    return figure(low) == figure(high) ? "about " figure(low) : figure(low) " to " figure(high)
}

# list(ITEMS, N): "a", "a and b", "a, b and c".
function list(items, n,    text, i) {
    text = items[1]
    for (i = 2; i <= n; ++i) {
        text = text (i == n ? " and " : ", ") items[i]
    }
    return text
}

# wrap(TEXT): TEXT broken into lines of at most 100 characters, at spaces.
function wrap(text,    words, n, i, line, out) {
    n = split(text, words, " ")
    line = ""
    out = ""
    for (i = 1; i <= n; ++i) {
        if (line != "" && length(line) + 1 + length(words[i]) > 100) {
            out = out line "\n"
            line = words[i]
        } else {
            line = line == "" ? words[i] : line " " words[i]
        }
    }
    return out line
}

# The sample counts of the "MSAA on (N samples)" rows, in the CSV's order, into counts[]; returns
# how many.
function sample_counts(counts,    n, r, configuration) {
    n = 0
    for (r = 1; r <= rows; ++r) {
        configuration = value(r, "configuration")
        if (configuration ~ /^MSAA on \([0-9]+ samples\)$/) {
            counts[++n] = value(r, "samples")
        }
    }
    return n
}

# The pass's time as the costs compare it: on the GPU where the CSV has it, else by the CPU clock.
function pass_time(row) {
    return gpu ? value(row, "gpu_pass_ms_median") : value(row, "pass_ms_median")
}

function quality_equal(a, b,    names, n, i) {
    n = split("edge_error_levels edge_share_off_16 image_error_levels image_share_off_16", names, " ")
    for (i = 1; i <= n; ++i) {
        if (value(a, names[i]) != value(b, names[i])) {
            return 0
        }
    }
    return 1
}

function fail(message) {
    print "prose.awk: " message > "/dev/stderr"
    failed = 1
    exit 1
}

function run_paragraph() {
    if (processors == "") {
        fail("the run paragraph needs -v processors=N")
    }
    return "Made by `scripts/bench --readme` on a machine with " processors " processors, with" \
        " the driver that the header names."
}

function costs_paragraph(    text, frame_rows, below, r, kinds, k, routes, n_routes, i, on, off,
                             ratio, low, high, on_low, on_high, off_low, off_high, cost_low,
                             cost_high, samples, resolve, added, spread, configurations, c, fast,
                             slow, t, counts, n_counts, words) {
    if (!find(TEXTURES, PROGRAM_ROUTE) || !find(OFF, PROGRAM_ROUTE)) {
        fail("the CSV lacks the MSAA on and MSAA off rows of the program's route")
    }
    samples = value(find(TEXTURES, PROGRAM_ROUTE), "samples")
    what = gpu ? "the GPU time of the offscreen pass" : "the time to issue the offscreen pass"
    text = ""
    if (gpu) {
        frame_rows = 0
        below = 0
        for (r = 1; r <= rows; ++r) {
            if (value(r, "model_route") != "" && value(r, "gpu_pass_ms_median") != "") {
                ++frame_rows
                below += value(r, "gpu_pass_ms_median") + 0 < value(r, "gpu_frame_ms_median") + 0
            }
        }
        text = (below == frame_rows ? "In every frame row" : "In " below " of the " frame_rows \
            " frame rows") " the GPU time of the offscreen pass stays below that of its frame, and" \
            " with " samples "-sample MSAA it"
    } else {
        text = "Without GPU times, the time to issue the offscreen pass stands for its cost: with " \
            samples "-sample MSAA it"
    }

    n_routes = split("client arrays,display list,buffer objects", routes, ",")
    kinds[1] = TEXTURES
    kinds[2] = RENDERBUFFERS
    low = ""
    for (k = 1; k <= 2; ++k) {
        for (i = 1; i <= n_routes; ++i) {
            on = find(kinds[k], routes[i])
            off = find(OFF, routes[i])
            if (!on || !off || pass_time(on) == "" || pass_time(off) == "") {
                continue
            }
            ratio = pass_time(on) / pass_time(off)
            if (low == "") {
                low = high = ratio
                on_low = on_high = pass_time(on) + 0
                off_low = off_high = pass_time(off) + 0
                cost_low = cost_high = value(on, "cost_vs_msaa_off") + 0
            }
            if (ratio < low) low = ratio
            if (ratio > high) high = ratio
            if (pass_time(on) + 0 < on_low) on_low = pass_time(on) + 0
            if (pass_time(on) + 0 > on_high) on_high = pass_time(on) + 0
            if (pass_time(off) + 0 < off_low) off_low = pass_time(off) + 0
            if (pass_time(off) + 0 > off_high) off_high = pass_time(off) + 0
            if (value(on, "cost_vs_msaa_off") + 0 < cost_low) cost_low = value(on, "cost_vs_msaa_off") + 0
            if (value(on, "cost_vs_msaa_off") + 0 > cost_high) cost_high = value(on, "cost_vs_msaa_off") + 0
        }
    }
    if (low == "") {
        fail("the CSV has no pass times")
    }
    text = text " is " span(low, high) " times as long as without (" span(on_low, on_high) \
        " ms against " span(off_low, off_high) " ms); the whole frame takes " \
        span(cost_low, cost_high) " times as long, since the window pass and the swap cost the same" \
        " in every row" (cost_low < 1 ? " (below 1 where the machine's load changed more between" \
        " the rows than MSAA costs)." : ".")

    resolve = find("resolve alone (" samples " samples)", "")
    added = pass_time(find(TEXTURES, PROGRAM_ROUTE)) - pass_time(find(OFF, PROGRAM_ROUTE))
    if (resolve) {
        if (gpu) {
            text = text " The resolve alone takes about " figure(value(resolve, "gpu_pass_ms_median")) \
                " ms on the GPU (" figure(value(resolve, "pass_ms_median")) " ms to issue)"
        } else {
            text = text " The resolve alone takes about " figure(value(resolve, "pass_ms_median")) \
                " ms to issue"
        }
        if (added <= 0) {
            text = text ", while MSAA adds nothing to the pass with the program's route here."
        } else if (pass_time(resolve) + 0 >= added) {
            text = text ", as much as the " figure(added) " ms that MSAA adds to the pass with the" \
                " program's route."
        } else {
            text = text ", so about " percent(pass_time(resolve) / added) " of the " figure(added) \
                " ms that MSAA adds to the pass with the program's route is the resolve, the rest" \
                " rendering with " samples " samples."
        }
    }

    configurations[1] = TEXTURES
    configurations[2] = RENDERBUFFERS
    configurations[3] = OFF
    spread = 0
    for (c = 1; c <= 3; ++c) {
        fast = slow = ""
        for (i = 1; i <= n_routes; ++i) {
            r = find(configurations[c], routes[i])
            if (!r || pass_time(r) == "") {
                continue
            }
            t = pass_time(r) + 0
            if (fast == "" || t < fast) fast = t
            if (slow == "" || t > slow) slow = t
        }
        if (fast != "" && fast > 0 && slow / fast - 1 > spread) {
            spread = slow / fast - 1
        }
    }
    text = text " The model routes differ " (spread < 0.15 ? "little: by at most " : "by up to ") \
        percent(spread) " in " what " within a configuration."

    n_counts = sample_counts(counts)
    if (n_counts == 1) {
        text = text " This driver offers " counts[1] " samples only, so there is one sample-count" \
            " row and one resolve row; a driver that offers more lists a row of each for every count."
    } else if (n_counts > 1) {
        text = text " This driver offers " list(counts, n_counts) " samples, so there is a" \
            " sample-count row and a resolve row for each."
    }
    return text
}

# The quality figures of a row: mean error and share off, at the edge and over the image.
function edge(row) { return value(row, "edge_error_levels") + 0 }
function edge_share(row) { return value(row, "edge_share_off_16") + 0 }
function image(row) { return value(row, "image_error_levels") + 0 }

function quality_rows() {
    on = find(TEXTURES, PROGRAM_ROUTE)
    off = find(OFF, PROGRAM_ROUTE)
    other = find(RENDERBUFFERS, PROGRAM_ROUTE)
    if (!on || !off || value(on, "edge_error_levels") == "" || value(off, "edge_error_levels") == "") {
        fail("the CSV lacks the quality of the MSAA on and MSAA off rows")
    }
    samples = value(on, "samples")
}

function buys_paragraph(    text, same, counts, n_counts, items, i, r, time_on, time_off) {
    quality_rows()
    same = other && quality_equal(on, other)
    text = "In this run " samples "-sample MSAA" (same ? ", in either target kind," : \
        " with multisample textures") " brings the mean error over the edge pixels of the poses" \
        " down from " figure(edge(off)) " to " figure(edge(on)) " levels, to " \
        percent(edge(on) / edge(off)) " of it, and the share of them more than 16 levels off from " \
        percent(edge_share(off)) " to " percent(edge_share(on))
    time_on = value(on, "gpu_pass_ms_median")
    time_off = value(off, "gpu_pass_ms_median")
    what = "GPU time"
    if (time_on == "" || time_off == "") {
        time_on = value(on, "pass_ms_median")
        time_off = value(off, "pass_ms_median")
        what = "time to issue"
    }
    if (time_on != "" && time_off != "" && time_off + 0 > 0) {
        text = text ", for " figure(time_on / time_off) " times the offscreen pass's " what " (" \
            figure(time_on) " against " figure(time_off) " ms with the program's own route)"
    }
    text = text "."
    if (other && !same) {
        text = text " With multisample renderbuffers the edge error is " figure(edge(other)) \
            " levels and " percent(edge_share(other)) " of the edge pixels are more than 16 levels off."
    }
    text = text " Over the whole image, most of which lies inside the teapot or in the background," \
        " where one sample does as well as " samples " samples, the error falls from " figure(image(off)) \
        " to " figure(image(on)) " levels, to " percent(image(on) / image(off)) " of it."
    n_counts = sample_counts(counts)
    if (n_counts > 1) {
        for (i = 1; i <= n_counts; ++i) {
            r = find("MSAA on (" counts[i] " samples)", PROGRAM_ROUTE)
            items[i] = figure(edge(r)) " levels with " counts[i]
        }
        text = text " By sample count, the edge error is " list(items, n_counts) "."
    }
    return text
}

function resolve_paragraph(    text) {
    quality_rows()
    text = "With " samples " samples a pixel and the resolve, the mean error along the outline" \
        " falls from " figure(edge(off)) " to " figure(edge(on)) " levels, to " \
        percent(edge(on) / edge(off)) " of it, and the share of outline pixels more than 16 levels" \
        " off from " percent(edge_share(off)) " to " percent(edge_share(on)) ". Most pixels lie" \
        " wholly inside the teapot or wholly in the background, where " samples " samples give what" \
        " one gives, so the mean over the whole image is " \
        (image(off) < edge(on) ? "small either way: it falls" : "smaller: it falls") " from " \
        figure(image(off)) " to " figure(image(on)) " levels."
    if (other && quality_equal(on, other)) {
        text = text " Multisample textures and multisample renderbuffers give the same figures to" \
            " the last digit: the kind of attachment changes where the samples are kept, not what" \
            " they hold."
    } else if (other) {
        text = text " Multisample renderbuffers give other figures than multisample textures here: " \
            figure(edge(other)) " levels along the outline, " percent(edge_share(other)) \
            " of its pixels more than 16 levels off."
    }
    return text
}

# The pass's median of a row, on the GPU where the CSV has it, else by the CPU clock.
function pass_median(row) {
    return value(row, "gpu_pass_ms_median") != "" ? value(row, "gpu_pass_ms_median") : \
        value(row, "pass_ms_median")
}

# "N times the pass's time" of ROW against the MSAA on row, or "" without times.
function pass_cost(row,    mine, theirs) {
    mine = pass_median(row)
    theirs = pass_median(on)
    if (mine == "" || theirs == "" || theirs + 0 <= 0) {
        return ""
    }
    return ", " figure(mine / theirs) " times the pass's time"
}

function choices_paragraph(    text, r, name, shading, n_shading, kernels, n_kernels, widths) {
    quality_rows()
    n_shading = 0
    n_kernels = 0
    for (r = 1; r <= rows; ++r) {
        name = value(r, "configuration")
        if (value(r, "model_route") != PROGRAM_ROUTE || value(r, "ring_error_levels") == "") {
            continue
        }
        if (name ~ /^shading /) {
            shading[++n_shading] = figure(value(r, "ring_error_levels")) " levels " name \
                " (" figure(image(r)) " over the image" pass_cost(r) ")"
        } else if (name ~ /^shader resolve: /) {
            sub(/^shader resolve: /, "", name)
            ++n_kernels
            kernels[n_kernels] = figure(value(r, "kernel_edge_error_levels")) " levels with " name \
                " (" figure(edge(r)) " against the box-filtered reference" pass_cost(r) ")"
            widths[n_kernels] = figure(value(r, "edge_width_px")) " px with " name
        }
    }
    if (value(on, "ring_error_levels") == "") {
        fail("the CSV lacks the ring's error of the MSAA on row")
    }
    if (n_shading == 0 && n_kernels == 0) {
        return "This driver runs no shading but at the pixel centre and no resolve but the blit."
    }
    text = ""
    if (n_shading > 0) {
        text = "With the blit, the error in the ring of fully covered pixels just inside the" \
            " outline is " figure(value(on, "ring_error_levels")) " levels when the teapot is shaded" \
            " at the pixel centre (" figure(image(on)) " over the image), and " list(shading, n_shading) "."
    }
    if (n_kernels > 0) {
        text = text (text == "" ? "" : " ") "Against a reference filtered with its own kernel, the" \
            " error over the edge pixels is " list(kernels, n_kernels) ", where the blit has " \
            figure(edge(on)) " levels. The straight edge is " \
            figure(value(on, "edge_width_px")) " px wide, from 10 to 90% of the way, with the blit," \
            " and " list(widths, n_kernels) "."
    }
    return text
}

END {
    if (failed) {
        exit 1
    }
    if (NR < 1 && paragraph != "run") {
        fail("no CSV to read")
    }
    gpu = 0
    for (r = 1; r <= rows; ++r) {
        if (value(r, "model_route") != "" && value(r, "gpu_pass_ms_median") != "") {
            gpu = 1
        }
    }
    if (paragraph == "run") {
        text = run_paragraph()
    } else if (paragraph == "costs") {
        text = costs_paragraph()
    } else if (paragraph == "buys") {
        text = buys_paragraph()
    } else if (paragraph == "resolve") {
        text = resolve_paragraph()
    } else if (paragraph == "choices") {
        text = choices_paragraph()
    } else {
        fail("no paragraph called \"" paragraph "\" (run, costs, buys, resolve or choices)")
    }
    if (!failed) {
        print wrap(text)
    }
}
