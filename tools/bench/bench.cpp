// aacube-bench: what MSAA costs and what it buys. Runs the program's own frame (onDisplay) in a
// real window for a number of frames in each configuration, times the resolve blit by itself,
// measures each configuration's image against a supersampled reference, and prints one table.
#include "app/frame.h"
#include "app/multisample_target.h"
#include "app/render_targets.h"
#include "app/version.h"
#include "app/window.h"
#include "bench_arguments.h"
#include "bench_quality.h"
#include "bench_results.h"
#include "bench_rows.h"
#include "bench_terminal.h"
#include "driverinfo/driver_info.h"
#include "gl_startup.h"
#include "gpu_timer.h"
#include "model_routes.h"
#include "platform/display_check.h"
#include "resolve/resolve_control.h"
#include "scene/model.h"
#include "shading/shading.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "shared/stopwatch.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program's own window size, so that the window pass costs what it costs in the program.
constexpr int WINDOW_SIZE = 800;
// Turns each row takes at its frames, and the unmeasured frames that start each turn after the
// first, once the render targets have been rebuilt for it.
constexpr int ROUNDS = 10;
// An upper limit: measureTimes takes the smaller of this and --warmup, so --warmup 0 leaves these
// frames out too.
constexpr int SETTLE_FRAMES = 3;

// Builds the text with names between @ signs where a figure belongs and fills them in at the end
// from the constants, so the help follows when a constant changes.
std::string help() {
    std::string text =
        "Usage: aacube-bench [--frames N] [--warmup N] [--csv FILE]\n"
        "                    [--quality-table FILE] [--quality-only]\n"
        "                    [--wide | --markdown]\n"
        "       aacube-bench --help | --version\n"
        "\n"
        "Measures what multisample anti-aliasing costs in aacube, and what it buys. It\n"
        "opens an 800 x 800 window on $DISPLAY and runs the program's own frame - the\n"
        "teapot rendered into the 256 x 256 offscreen target, resolved into the texture,\n"
        "the textured cube and the overlays, the buffer swap - N times (default 300,\n"
        "after 30 unmeasured frames) in each configuration:\n"
        "\n"
        "  MSAA on (multisample textures)       drawn into 4-sample multisample\n"
        "                                       textures and resolved by a blit\n"
        "  MSAA on (multisample renderbuffers)  the same with multisample renderbuffers\n"
        "  MSAA off                             drawn straight into the single-sample\n"
        "                                       texture\n"
        "\n"
        "each with three routes for the model: client arrays from program memory (as the\n"
        "program draws it), a display list, and buffer objects. Then \"lens shown\n"
        "(multisample textures)\": the first of them, client arrays only, with the lens\n"
        "of aacube's l key shown and the pointer at the window's middle. Then \"MSAA on\n"
        "(N samples)\" for every sample count N the driver offers from 2 up to\n"
        "GL_MAX_COLOR_TEXTURE_SAMPLES and GL_MAX_DEPTH_TEXTURE_SAMPLES (GL_MAX_SAMPLES\n"
        "without multisample textures), and \"resolve alone (N samples)\": the blit from\n"
        "the multisample target into the texture by itself, so that the cost of MSAA\n"
        "splits into rendering with samples and resolving. Then the choices of aacube's\n"
        "s and r keys, client arrays only, into multisample textures at the program's\n"
        "own sample count: \"shading at every sample\", \"shading centroid (driver)\" and\n"
        "\"shading true centroid\" (the first row is shading at the pixel centre), and\n"
        "\"shader resolve: KERNEL (radius R px)\" for each kernel of the r key at its\n"
        "default radius (the first row is the blit). A row whose shading or resolve the\n"
        "driver cannot run is left out. Last, the image of each configuration is\n"
        "measured against a supersampled reference (see \"Quality\" below).\n"
        "\n"
        "  --frames N      measured frames per row (default 300)\n"
        "  --warmup N      unmeasured frames before a row's first measured one\n"
        "                  (default 30)\n"
        "  --csv FILE      also write the figures to FILE as comma-separated values\n"
        "  --quality-table FILE\n"
        "                  also write the header and table that --quality-only prints\n"
        "                  to FILE\n"
        "  --quality-only  measure the quality alone, with no timed frames, and print\n"
        "                  only its table\n"
        "  --wide          print every column of the table, aligned, however wide\n"
        "  --markdown      print the header and the table as Markdown (what the docs\n"
        "                  show), as when standard output is not a terminal\n"
        "  --version       print the version and exit\n"
        "  --help, -h      print this and exit\n"
        "\n"
        "A value follows its option as the next word or after \"=\": --frames 100 or\n"
        "--frames=100.\n"
        "\n"
        "The columns; times in milliseconds, the median and the 10th to 90th percentile\n"
        "over the row's frames:\n"
        "\n"
        "  configuration, model route, samples   what the row runs\n"
        "  frame ms              the whole frame by the CPU clock, from its start\n"
        "                        until glFinish returns after the buffer swap: the\n"
        "                        frame drawn and done\n"
        "  offscreen pass ms     the offscreen pass - rendering, resolve and mipmaps -\n"
        "                        by the CPU clock, as the program's overlay shows it\n"
        "                        (Render-To-Texture Time): the time to issue its\n"
        "                        commands, not their completion\n"
        "  GPU frame ms          the whole frame on the GPU, buffer swap included, by\n"
        "                        a GL_TIME_ELAPSED query\n"
        "  GPU pass ms           the offscreen pass on the GPU, by a GL_TIME_ELAPSED\n"
        "                        query\n"
        "  FPS                   the measured frames over the time they took, glFinish\n"
        "                        included\n"
        "  cost vs MSAA off      the median frame time as a multiple of the same model\n"
        "                        route's with MSAA off\n"
        "  edge error (levels)   the mean absolute difference from the reference over\n"
        "                        the edge pixels, in 8-bit levels (0 to 255) per\n"
        "                        colour channel\n"
        "  edge pixels off > 16  the share of the edge pixels with a colour channel\n"
        "                        more than 16 levels away from the reference\n"
        "  image error (levels), image pixels off > 16\n"
        "                        the same two over every pixel of the image\n"
        "  kernel edge error (levels), kernel image error (levels)\n"
        "                        the mean errors over the edge pixels and the image\n"
        "                        against the reference filtered with the row's own\n"
        "                        kernel at its radius; the blit's is the box-filtered\n"
        "                        reference, so in the other rows these repeat the\n"
        "                        edge and image error\n"
        "  ring error (levels)   the mean error against the box-filtered reference over\n"
        "                        the ring: the pixels the reference shows fully covered\n"
        "                        with an edge pixel within their 5 x 5 neighbourhood\n"
        "  edge width (px)       the 10 to 90% width of a straight edge (see below)\n"
        "\n"
        "In the resolve rows one step is the blit followed by glFinish: frame ms is that\n"
        "step, offscreen pass ms the time to issue the blit and GPU pass ms the blit on\n"
        "the GPU; the other columns show \"-\".\n"
        "\n"
        "The GPU columns need GL_ARB_timer_query. Only one such query can run at a time,\n"
        "so the frame and the pass are timed on alternate frames, each from half of the\n"
        "row's frames; each result is read a few frames later, so that the bench does\n"
        "not wait for the GPU. Without the extension the table leaves those columns out\n"
        "and says so.\n"
        "\n"
        "The rows take turns: each runs its frames in @ROUNDS@ rounds, after @SETTLE@\n"
        "unmeasured frames from the second round on, so that a change in the machine's\n"
        "load falls on every row alike.\n"
        "\n"
        "On a terminal the header lines and the table fit in 80 columns: the table shows\n"
        "the medians of the main columns, each configuration's model routes under a line\n"
        "that names it; --wide or --markdown give every column. Standard output that is\n"
        "not a terminal gets the Markdown table. Standard error shows the progress: on a\n"
        "terminal one line that updates in place and estimates the time left, otherwise\n"
        "a line for each row and round.\n"
        "\n"
        "Quality: for each configuration - target kind and sample count, the model drawn\n"
        "from client arrays as the program draws it (the other routes draw the same\n"
        "picture) - the bench renders the offscreen pass at @POSES@ spin poses spread\n"
        "evenly over a turn, the same for every row and run, and reads the resolved\n"
        "texture back. The reference of a pose is the same pass rendered single-sampled\n"
        "into a target @SCALE@ x @SCALE@ times the size (@SIDE@ x @SIDE@) and\n"
        "box-filtered down, each pixel the mean of its @BLOCK@; where the driver cannot\n"
        "make that target, the largest scale it can, which the header names. The edge\n"
        "pixels are those that the reference shows neither as pure background nor as\n"
        "fully covered: the model covers some of their @BLOCK@ samples, not all (as the\n"
        "depth buffer tells). The figures pool every pose. They involve no timing, so\n"
        "they are the same on any machine with the same driver: --quality-only is the\n"
        "quick way to compare drivers or Mesa versions. It reads back only framebuffers\n"
        "and textures of its own, never the window. The rows of the other routes and the\n"
        "resolve rows show \"-\" there. A kernel's reference is the large image filtered\n"
        "with the kernel itself: each pixel the normalised sum of the large pixels\n"
        "within the radius of its centre, each weighted by the kernel at its distance.\n"
        "The straight edge is a flat quad drawn in the place of the model, lit like it\n"
        "and facing the camera, over the left of the image up to a line from a quarter\n"
        "of the width at the bottom to three quarters at the top, under the row's\n"
        "shading and resolve. Along each row of pixels the mean of R, G and B goes from\n"
        "the quad's level to the background's; the width is the distance between the\n"
        "points where it has gone 10% and 90% of the way, between pixel centres by\n"
        "linear interpolation, averaged over the rows.\n"
        "\n"
        "The CSV has one line a row under a header line that names the fields: the same\n"
        "figures, with the median, p10 and p90 of each time in fields of their own\n"
        "(frame_ms_median, frame_ms_p10, frame_ms_p90, ...), the shares off by more than\n"
        "16 levels from 0 to 1 (edge_share_off_16, image_share_off_16), and empty fields\n"
        "for what was not measured; the last four are kernel_edge_error_levels,\n"
        "kernel_image_error_levels, ring_error_levels and edge_width_px. scripts/bench\n"
        "draws its charts from it.\n"
        "\n"
        "Environment:\n"
        "  DISPLAY                  the X display to open the window on\n"
        "  LIBGL_ALWAYS_SOFTWARE=1  Mesa: render with its software rasteriser, whatever\n"
        "                           the GPU\n"
        "  MESA_EXTENSION_OVERRIDE=-GL_ARB_timer_query\n"
        "                           Mesa: hide the timer queries, for the table without\n"
        "                           the GPU columns\n"
        "\n"
        "Exit status: 0 when the table was printed, or the help or the version; 1 when\n"
        "the display cannot be opened, the driver has no framebuffer objects or no\n"
        "buffer objects, or a file given to --csv or --quality-table cannot be\n"
        "written; 2 when the command line is not understood.\n";
    // The figures that the code sets, put in where the text names them.
    const auto put = [&text](const std::string& name, int value) {
        // Replaces each occurrence, since a name such as @SCALE@ stands in the text more than
        // once. The search goes on from the number just put in, which has no @ and so cannot match
        // again.
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
            text.replace(at, name.size(), std::to_string(value));
        }
    };
    put("@ROUNDS@", ROUNDS);
    put("@SETTLE@", SETTLE_FRAMES);
    put("@POSES@", QUALITY_POSES);
    put("@SCALE@", REFERENCE_SCALE);
    // One side of the large target, taken from the width; the text gives it for both sides, which
    // holds while the render target is square. Scale 8 and width 256 give 2048.
    put("@SIDE@", REFERENCE_SCALE * RENDER_TARGET_WIDTH);
    // The samples behind one pixel of the reference: a scale of 8 gives 64.
    put("@BLOCK@", REFERENCE_SCALE * REFERENCE_SCALE);
    return text;
}

// Null without timer queries.
GpuTimer* gpuTimer = nullptr;
// Where the GPU time of the offscreen pass goes while the pass is timed.
std::vector<double>* gpuPassSamples = nullptr;

// Stands in for renderOffscreenPass on the steps where frameStep times the pass. Both pointers
// must be set before it runs: frameStep chooses it only with a timer, and measureSteps points
// gpuPassSamples at the row's list before its first step.
void gpuTimedOffscreenPass(const SpinAngles& angles) {
    gpuTimer->begin(*gpuPassSamples);
    renderOffscreenPass(angles);
    gpuTimer->end();
}

// One row of the table while it is measured, a turn at a time.
struct RowPlan {
    // A null route in here marks a resolve row, which repeats the blit instead of drawing frames.
    PlannedRow row;
    int samples = 0;  // as the driver gave them
    // Milliseconds of each measured step, glFinish included. Its size also counts the measured
    // steps so far, by which frameStep picks what the GPU query times.
    std::vector<double> frames;
    std::vector<double> passes;
    // In a frame row the GPU lists share the steps: of 300 frames 150 time the whole frame and 150
    // the pass. A resolve row fills gpuPasses on each measured step and leaves gpuFrames empty.
    std::vector<double> gpuFrames;
    std::vector<double> gpuPasses;
    // The sum of the measured steps over all rounds, from which rowOf works out the frames per
    // second.
    double measuredSeconds = 0;
    // Stays false for rows that measuresQuality turns down and when no reference could be made;
    // rowOf passes it on so that the figures beside it are not taken for measurements.
    bool qualityMeasured = false;
    RowQuality quality;
};

// The kind of multisample images a row asks for, on this driver.
MultisampleKind kindOf(const RowPlan& plan) {
    // A row that asks for textures gets renderbuffers where the driver has no multisample
    // textures.
    return plan.row.multisampleTextures && hasMultisampleTextures ? MultisampleKind::Textures
                                                                  : MultisampleKind::Renderbuffers;
}

// One timed step of a row that runs the program's frame. One GL_TIME_ELAPSED query runs at a
// time: the whole frame on every other measured step, the pass on the others. Returns the pass's
// time by the CPU clock.
double frameStep(RowPlan& plan, bool measured) {
    // The list grows by one after each measured step, so even counts time the frame and odd ones
    // the pass. It is kept from round to round: after a first round of 31 steps the next one
    // starts with the pass, and the halves stay even.
    const bool gpuFrame = gpuTimer != nullptr && measured && plan.frames.size() % 2 == 0;
    // Excludes gpuFrame, because the pass runs inside the frame and GL allows one active
    // GL_TIME_ELAPSED query at a time.
    const bool gpuPass = gpuTimer != nullptr && measured && !gpuFrame;
    // Set anew on each step, before the frame is drawn: the step before may have left the other
    // function here.
    offscreenPass = gpuPass ? gpuTimedOffscreenPass : renderOffscreenPass;
    if (gpuFrame) {
        gpuTimer->begin(plan.gpuFrames);
    }
    onDisplay();
    if (gpuFrame) {
        gpuTimer->end();
    }
    // Shared state that holds the latest pass's time, so it is read after onDisplay and before
    // another pass runs.
    return renderToTextureMs;
}

// One timed step of a resolve row: the blit alone, from a multisample target that holds the
// model, with nothing else drawn. Returns the time to issue the blit.
double resolveStep(RowPlan& plan, bool measured) {
    Stopwatch blit;
    blit.start();
    const bool gpu = gpuTimer != nullptr && measured;
    if (gpu) {
        // Nothing else is timed on the GPU in a resolve row, so each measured step gets a query
        // and no turns are needed.
        gpuTimer->begin(plan.gpuPasses);
    }
    // Resolves the same samples each time: measureSteps drew the model into the multisample target
    // once, before the first step.
    resolveMultisampleImage();
    if (gpu) {
        gpuTimer->end();
    }
    // Stops before the glFinish in measureSteps, so this is the time to issue the commands; the
    // step's own stopwatch covers their completion.
    blit.stop();
    return blit.elapsedMilliseconds();
}

// The pair by which a row's kernel reference is asked for. main collects these pairs to make the
// references and measureQualities passes the same pair again, so both must come from here.
KernelChoice kernelOf(const PlannedRow& row) {
    return {row.kernel, row.radius};
}

// The row's shading and resolve in the program's own state, which its pass draws with.
void chooseShadingAndResolve(const PlannedRow& row) {
    // These are globals that outlast the row; whoever calls this for a row has to call
    // restoreShadingAndResolve afterwards.
    shadingMode = row.shading;
    resolveKernel = row.kernel;
    resolveRadius = row.radius;
}

// Back to the program's defaults: shading at the pixel centre, the blit.
void restoreShadingAndResolve() {
    // Relies on the initial values of PlannedRow being the program's defaults; a change to them
    // changes what is restored here.
    chooseShadingAndResolve(PlannedRow());
}

// `unmeasured` steps of the row, then `measured` ones whose times go into the plan; a step is
// the row's GL work and a glFinish.
void measureSteps(RowPlan& plan, int unmeasured, int measured) {
    // Decides the whole turn: a resolve row needs just a drawn multisample target, a frame row
    // needs the program's state set to its choices.
    const bool resolve = plan.row.route == nullptr;
    if (resolve) {
        // The images were rebuilt just before this turn, so the model has to be drawn into them
        // once for the blit to have something to resolve. This drawing is not timed.
        msaaOn = true;
        renderOffscreenPass(spinAngles(0.0));
    } else {
        // The row's choices reach the program's frame through its globals. They are put back at
        // the end of the turn, so that the next row does not inherit them.
        drawOffscreenModel = plan.row.route->draw;
        msaaOn = plan.row.msaa;
        lensShown = plan.row.lens;
        pointerX = WINDOW_SIZE / 2;
        pointerY = WINDOW_SIZE / 2;
        // Must come before the first step, since gpuTimedOffscreenPass reads through this pointer
        // without a check.
        gpuPassSamples = &plan.gpuPasses;
        chooseShadingAndResolve(plan.row);
    }
    Stopwatch step;
    // Negative i are the unmeasured steps: 30 unmeasured and 30 measured run from -30 to 29, and
    // recording starts at 0. With no unmeasured steps the first one already counts.
    for (int i = -unmeasured; i < measured; ++i) {
        step.start();
        const double passMs = resolve ? resolveStep(plan, i >= 0) : frameStep(plan, i >= 0);
        // Inside the stopwatch, so that the step lasts until the GPU is done. Without it the time
        // would be that of handing over the commands, and unfinished work would spill into the
        // next step.
        glFinish();
        step.stop();
        // Handles the window's events, since GLUT's own loop is not running. It comes after the
        // stop, so the events do not add to the step's time.
        glutMainLoopEvent();
        if (i >= 0) {
            plan.frames.push_back(step.elapsedMilliseconds());
            plan.passes.push_back(passMs);
            plan.measuredSeconds += step.elapsedSeconds();
        }
    }
    // Results are read some frames after their query, so the last ones of this turn may still be
    // outstanding; they are gathered before another row takes over.
    if (gpuTimer != nullptr) {
        gpuTimer->collect();
    }
    if (resolve) {
        ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // Puts the plain pass, model and lens back for whatever draws next, such as a resolve
        // row's single drawing or the quality passes. msaaOn is left as it is: both branches above
        // and measureQualities set it before they draw.
        offscreenPass = renderOffscreenPass;
        drawOffscreenModel = drawModel;
        lensShown = false;
        restoreShadingAndResolve();
    }
}

// Turns the raw lists into the figures of one table row. The cost against MSAA off is not among
// them, as it needs the other rows: setCosts adds it in main.
BenchRow rowOf(const RowPlan& plan) {
    BenchRow row;
    row.configuration = plan.row.configuration;
    row.route = plan.row.route != nullptr ? plan.row.route->name : "";
    row.samples = plan.samples;
    row.msaa = plan.row.msaa;
    row.resolveOnly = plan.row.route == nullptr;
    row.frame = spreadOf(plan.frames);
    row.pass = spreadOf(plan.passes);
    row.gpuFrame = spreadOf(plan.gpuFrames);
    row.gpuPass = spreadOf(plan.gpuPasses);
    // 300 frames in 1.5 seconds give 200. The time is still 0 when nothing was timed, and the
    // check then avoids a division by zero; a resolve row draws no frames, so it gets no rate
    // either.
    if (!row.resolveOnly && plan.measuredSeconds > 0) {
        row.fps = static_cast<double>(plan.frames.size()) / plan.measuredSeconds;
    }
    row.qualityMeasured = plan.qualityMeasured;
    row.quality = plan.quality.box;
    row.kernelQuality = plan.quality.kernel;
    row.ring = plan.quality.ring;
    row.edgeWidth = plan.quality.edgeWidth;
    return row;
}

// Start-up sets the interval to 0 where the window system offers swap control, through WGL's or
// the display's own; either way this reads what it became.
std::string swapIntervalText() {
    const auto getInterval =
        procAs<PFNWGLGETSWAPINTERVALEXTPROC>(wglGetProcAddress("wglGetSwapIntervalEXT"));
    if (getInterval == nullptr) {
        return "swap interval unknown (the window system offers no swap control to read it from)";
    }
    return "swap interval " + std::to_string(getInterval());
}

std::string qualityText(const QualityReferences& references) {
    // The line has room for one side length, so it gets the larger of the two.
    return qualityLine(QUALITY_POSES, references.scale, REFERENCE_SCALE,
                       std::max(RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT), references.edgePixels);
}

std::string driverLine(const DriverInfo& info) {
    return "aacube-bench: " + info.renderer + ", OpenGL " + info.version;
}

// What --quality-only prints: the driver, how the figures were made, the quality table.
void writeQualityReport(std::ostream& out, const DriverInfo& info,
                        const QualityReferences& references, const std::vector<BenchRow>& rows,
                        TableForm form = TableForm::Markdown, bool terminal = false) {
    // The table goes into a string first, because formattedResults needs the finished header and
    // table to lay them out for the chosen form.
    std::ostringstream table;
    printQualityTable(table, rows);
    out << formattedResults(driverLine(info) + "\n" + qualityText(references) + "\n\n", table.str(),
                            form, terminal)
        << std::flush;
}

// The full run's header lines.
void printHeader(std::ostream& out, const DriverInfo& info, const BenchOptions& options,
                 bool withGpu, const QualityReferences& references) {
    out << driverLine(info) << "\n"
        << options.frames << (options.frames == 1 ? " frame" : " frames") << " per row, "
        << WINDOW_SIZE << " x " << WINDOW_SIZE << " window, " << RENDER_TARGET_WIDTH << " x "
        << RENDER_TARGET_HEIGHT << " offscreen target, " << swapIntervalText() << "\n";
    // main passes the same condition here and to printTable, so this note and the table's GPU
    // columns agree.
    if (withGpu) {
        out << "GPU times by GL_TIME_ELAPSED queries: the frame and the pass on alternate "
               "frames\n";
    } else {
        out << "GPU columns missing: the driver does not support GL_ARB_timer_query; the "
               "times are the CPU clock's only\n";
    }
    out << qualityText(references) << "\n\n";
}

// The image of each configuration - target kind and sample count - at every pose, drawn as the
// program draws it: the other model routes give the same picture.
bool measuresQuality(const RowPlan& plan) {
    // Compares addresses, so a row's route has to point into MODEL_ROUTES itself, not at a copy. A
    // resolve row's null route is never equal, which leaves those rows out.
    return plan.row.route == &MODEL_ROUTES[0];
}

// The quality table lists each configuration once: the lens leaves the offscreen image as it
// is, so its row's figures are those of the configuration it is shown over.
bool listsQuality(const RowPlan& plan) {
    return measuresQuality(plan) && !plan.row.lens;
}

// Opens `path` for writing, saying on standard error when it cannot.
bool openOutput(const std::string& path, std::ofstream& file) {
    // Opening for writing empties a file that is already there, so an old result is gone even when
    // the run stops later.
    file.open(path);
    if (!file) {
        std::cerr << "aacube-bench: cannot write " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

// Closes an output file, saying on standard error when what was written did not reach it.
bool closeOutput(const std::string& path, std::ofstream& file) {
    // Closing writes out what is still buffered, so a full disk may show up only here. The stream
    // also remembers a failure from earlier writes, and one check after closing covers both.
    file.close();
    if (!file) {
        std::cerr << "aacube-bench: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// Each configuration's quality figures, against references shared by all of them.
void measureQualities(std::vector<RowPlan>& plans, const QualityReferences& references,
                      BenchProgress& progress) {
    // Scale 0 means there is no reference to compare with. The plans keep qualityMeasured false,
    // and the run goes on with the times alone.
    if (references.scale == 0) {
        return;
    }
    progress.note("[quality] " + std::to_string(QUALITY_POSES) +
                  " poses of each configuration against references at " +
                  std::to_string(references.scale) + " x " + std::to_string(references.scale) +
                  " the size");
    for (RowPlan& plan : plans) {
        if (!measuresQuality(plan)) {
            continue;
        }
        // Each configuration has its own kind and sample count, so the images are made anew. The
        // driver may give another count than was asked for, and the table shows the one it gave.
        const int given = rebuildMultisampleImages(kindOf(plan), plan.row.requestedSamples);
        // With MSAA off the pass does not draw into the multisample images, so the count is 1
        // whatever the driver gave.
        plan.samples = plan.row.msaa ? given : 1;
        msaaOn = plan.row.msaa;
        chooseShadingAndResolve(plan.row);
        // Draws the poses with the shading and resolve now set in the globals, so it has to stand
        // between choosing and restoring them.
        plan.quality = measureQuality(references, kernelOf(plan.row));
        restoreShadingAndResolve();
        plan.qualityMeasured = true;
    }
}

// The frames of every row, timed. The rows take turns, a share of their frames in each round, so
// that a change in the load of a shared machine falls on all of them alike rather than on the
// rows it happens to meet.
void measureTimes(std::vector<RowPlan>& plans, const BenchOptions& options,
                  BenchProgress& progress) {
    // Fewer frames than rounds would leave rounds with nothing to measure: --frames 4 makes four
    // rounds of one frame. The rounds also divide below, which is reached only when there is at
    // least one.
    const int rounds = std::min(ROUNDS, options.frames);
    for (int round = 0; round < rounds; ++round) {
        // The first rounds take one more until the rest is used up: 23 frames in 10 rounds are
        // three rounds of 3 and seven of 2, 9 + 14 = 23.
        const int measured = options.frames / rounds + (round < options.frames % rounds ? 1 : 0);
        const int unmeasured =
            round == 0 ? options.warmup : std::min(options.warmup, SETTLE_FRAMES);
        for (size_t i = 0; i < plans.size(); ++i) {
            RowPlan& plan = plans[i];
            const int steps = static_cast<int>(plans.size());
            // The numbers are the turns done so far and the turns in all: with 20 rows, the sixth
            // row of the third round has 2 * 20 + 5 = 45 of 200 behind it.
            progress.step(
                "[round " + std::to_string(round + 1) + "/" + std::to_string(rounds) + ", " +
                    std::to_string(i + 1) + "/" + std::to_string(steps) + "] " +
                    plan.row.configuration +
                    (plan.row.route != nullptr ? std::string(", ") + plan.row.route->name : ""),
                round * steps + static_cast<int>(i), rounds * steps);
            // Needed on each turn, not just the first, because the row before may have left images
            // of another kind or count. The unmeasured steps that follow absorb the cost of the
            // new ones.
            const int given = rebuildMultisampleImages(kindOf(plan), plan.row.requestedSamples);
            plan.samples = plan.row.msaa ? given : 1;
            measureSteps(plan, unmeasured, measured);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything that touches the display, so --help, --version and a refused command
    // line work without one.
    const BenchCommandLine commandLine = readBenchArguments(argc, argv);
    switch (commandLine.request) {
        case BenchRequest::Help:
            std::cout << help();
            return 0;
        case BenchRequest::Version:
            std::cout << "aacube-bench " << AACUBE_VERSION << "\n";
            return 0;
        case BenchRequest::Refused:
            std::cerr << refusalText(commandLine.error);
            return 2;
        case BenchRequest::Run:
            break;
    }
    const BenchOptions& options = commandLine.options;
    std::ofstream csv;
    std::ofstream qualityTable;
    // The files are opened before the window and the long measurement, so that a path that cannot
    // be written ends the run at once. A file not asked for stays closed, which is_open tells at
    // the end.
    if ((!options.csvPath.empty() && !openOutput(options.csvPath, csv)) ||
        (!options.qualityTablePath.empty() &&
         !openOutput(options.qualityTablePath, qualityTable))) {
        return 1;
    }
    // An argument count of 1 hands over the program's name alone and keeps the bench's own options
    // out of it.
    if (!displayOpens("aacube-bench", 1, argv)) {
        return 1;
    }

    const DriverInfo info = startUpWithoutLoop("aacube-bench", WINDOW_SIZE, WINDOW_SIZE);
    // Can be asked only after start-up, since what the driver offers is known once there is a GL
    // context.
    if (!hasFramebufferObjects) {
        std::cerr << "aacube-bench: the driver has no framebuffer objects; nothing to measure\n";
        return 1;
    }
    loadBufferAndQueryEntryPoints();
    // The entry points were looked up just above and are null where the driver has none. This has
    // to be settled before createModelRoutes, as one of the routes draws from buffer objects.
    if (ext::glGenBuffers == nullptr || ext::glDeleteBuffers == nullptr ||
        ext::glBindBuffer == nullptr || ext::glBufferData == nullptr) {
        std::cerr << "aacube-bench: the driver has no buffer objects; nothing to measure\n";
        return 1;
    }
    // The quality figures need no timing, nor the window's frames.
    std::unique_ptr<GpuTimer> timer;
    // Without a timer gpuTimer stays null, which frameStep, resolveStep and measureSteps check
    // before they use it, and the GPU columns are left out.
    if (!options.qualityOnly && hasGpuTimer(info.hasExtension("GL_ARB_timer_query"))) {
        timer = std::make_unique<GpuTimer>();
        // `timer` owns the object; the global merely borrows it for the functions above and is
        // cleared before the object goes.
        gpuTimer = timer.get();
    }
    createModelRoutes();
    glutMainLoopEvent();
    if (!options.qualityOnly) {
        // The first frame is drawn by hand below, so the size it needs is handed over by hand as
        // well.
        onReshape(windowWidth, windowHeight);
        // The window's first frame, unmeasured whatever --warmup says: it costs what showing the
        // window costs, and llvmpipe answers a timing begun before the context's first rendering
        // with the clock's reading instead of an interval.
        onDisplay();
        glFinish();
        glutMainLoopEvent();
    }

    {
        // The braces bound the life of `quiet`: it covers createRenderTargets and is gone before
        // the results go to standard output.
        QuietCout quiet;
        createRenderTargets();
    }
    // Gathers what this driver can run; planRows makes the rows from it, so what the driver cannot
    // do is never started.
    RowDriver driver;
    driver.programSamples = msaaSampleCount;
    driver.sampleCounts = offeredSampleCounts(startUpMultisampleKind());
    driver.multisampleTextures = hasMultisampleTextures;
    for (int mode = 0; mode < SHADING_MODE_COUNT; ++mode) {
        driver.shadingModes[mode] = shadingModeRuns(mode);
    }
    driver.shaderResolve = shaderResolveRuns();

    // Progress goes to standard error, so that standard output holds the results alone when it is
    // sent to a file or a pipe.
    BenchProgress progress(std::cerr, isTerminal(stderr));
    std::vector<RowPlan> plans;
    std::vector<KernelChoice> kernels;
    for (const PlannedRow& row : planRows(driver)) {
        // Taken from each planned row, before --quality-only drops some, so the references cover
        // whatever is measured later.
        kernels.push_back(kernelOf(row));
        RowPlan plan;
        plan.row = row;
        plans.push_back(plan);
    }
    if (options.qualityOnly) {
        // Drops the rows that would not appear in the quality table, so no time goes into the lens
        // row, the other routes or the resolve rows.
        plans.erase(std::remove_if(plans.begin(), plans.end(),
                                   [](const RowPlan& plan) { return !listsQuality(plan); }),
                    plans.end());
    } else {
        measureTimes(plans, options, progress);
    }
    // Made after the timed frames, so that the large renderings cannot disturb them, and once for
    // all rows, which are then measured against the same pictures.
    const QualityReferences references = makeQualityReferences(kernels);
    measureQualities(plans, references, progress);
    // The progress line has to go before the table is printed, since both may share one terminal.
    progress.clear();

    std::vector<BenchRow> rows;
    std::vector<BenchRow> qualityRows;
    for (const RowPlan& plan : plans) {
        rows.push_back(rowOf(plan));
        if (listsQuality(plan)) {
            // Copies the row before setCosts has run, so the costs are filled in `rows` and not in
            // these copies.
            qualityRows.push_back(rows.back());
        }
    }
    // Waits until the list is complete: a row's cost is its median frame time over that of the
    // same route with MSAA off, which is another row.
    setCosts(rows);

    const bool terminal = isTerminal(stdout);
    if (options.qualityOnly) {
        writeQualityReport(std::cout, info, references, qualityRows, options.form, terminal);
    } else {
        std::ostringstream header;
        std::ostringstream table;
        printHeader(header, info, options, gpuTimer != nullptr, references);
        printTable(table, rows, gpuTimer != nullptr);
        std::cout << formattedResults(header.str(), table.str(), options.form, terminal)
                  << std::flush;
    }
    // Standard output comes first, so the results are already printed when a file turns out not to
    // be writable; the exit status is then 1 all the same.
    if (csv.is_open()) {
        writeCsv(csv, rows);
        if (!closeOutput(options.csvPath, csv)) {
            return 1;
        }
    }
    if (qualityTable.is_open()) {
        // Leaves the form at its default, so the file gets Markdown whatever --wide or the
        // terminal made of the printed table.
        writeQualityReport(qualityTable, info, references, qualityRows);
        if (!closeOutput(options.qualityTablePath, qualityTable)) {
            return 1;
        }
    }
    // The borrowed pointer is cleared before its owner lets go, so that it never points at a
    // destroyed timer. The timer goes first, then the routes' objects, then the program's own.
    gpuTimer = nullptr;
    timer.reset();
    releaseModelRoutes();
    releaseGlObjects();
    return 0;
}
