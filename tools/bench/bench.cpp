// aacube-bench: what MSAA costs. Runs the program's own frame (onDisplay) in a real window for a
// number of frames in each configuration, times the resolve blit by itself, and prints one table.
#include "app/frame.h"
#include "app/gl_entry_points.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "bench_results.h"
#include "driverinfo/driver_info.h"
#include "gl_functions.h"
#include "gpu_timer.h"
#include "model_routes.h"
#include "overlay/stopwatch.h"
#include "scene/model.h"
#include "tool_startup.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program's own window size, so that the window pass costs what it costs in the program.
constexpr int WINDOW_SIZE = 800;
// Turns each row takes at its frames, and the unmeasured frames that start each turn after the
// first, once the render targets have been rebuilt for it.
constexpr int ROUNDS = 10;
constexpr int SETTLE_FRAMES = 3;

std::string help() {
    return "usage: aacube-bench [--frames N] [--warmup N] [--csv FILE]\n"
           "\n"
           "Measures what multisample anti-aliasing costs in aacube. It opens an 800 x 800 window "
           "on\n"
           "$DISPLAY and runs the program's own frame - the teapot rendered into the 256 x 256 "
           "offscreen\n"
           "target, resolved into the texture, the textured cube and the overlays, the buffer swap "
           "- N\n"
           "times (default 300, after 30 unmeasured frames) in each configuration:\n"
           "\n"
           "  MSAA on (multisample textures)       drawn into 4-sample multisample textures and\n"
           "                                       resolved by a blit\n"
           "  MSAA on (multisample renderbuffers)  the same with multisample renderbuffers\n"
           "  MSAA off                             drawn straight into the single-sample texture\n"
           "\n"
           "each with three routes for the model: client arrays from program memory (as the "
           "program\n"
           "draws it), a display list, and buffer objects. Then \"MSAA on (N samples)\" for every "
           "sample\n"
           "count N the driver offers from 2 to GL_MAX_SAMPLES, and \"resolve alone (N samples)\": "
           "the\n"
           "blit from the multisample target into the texture by itself, so that the cost of MSAA\n"
           "splits into rendering with samples and resolving.\n"
           "\n"
           "  --frames N   measured frames per row (default 300)\n"
           "  --warmup N   unmeasured frames before a row's first measured one (default 30)\n"
           "  --csv FILE   also write the figures to FILE as comma-separated values\n"
           "\n"
           "The columns; times in milliseconds, the median and the 10th to 90th percentile over "
           "the\n"
           "row's frames:\n"
           "\n"
           "  configuration, model route, samples   what the row runs\n"
           "  frame ms              the whole frame by the CPU clock, from its start until "
           "glFinish\n"
           "                        returns after the buffer swap: the frame drawn and done\n"
           "  offscreen pass ms     the offscreen pass - rendering, resolve and mipmaps - by the "
           "CPU\n"
           "                        clock, as the program's overlay shows it (Render-To-Texture "
           "Time):\n"
           "                        the time to issue its commands, not their completion\n"
           "  GPU frame ms          the whole frame on the GPU, buffer swap included, by a\n"
           "                        GL_TIME_ELAPSED query\n"
           "  GPU pass ms           the offscreen pass on the GPU, by a GL_TIME_ELAPSED query\n"
           "  FPS                   the measured frames over the time they took, glFinish "
           "included\n"
           "  cost vs MSAA off      the median frame time as a multiple of the same model route's\n"
           "                        with MSAA off\n"
           "\n"
           "In the resolve rows one step is the blit followed by glFinish: frame ms is that step,\n"
           "offscreen pass ms the time to issue the blit and GPU pass ms the blit on the GPU; the\n"
           "other columns show \"-\".\n"
           "\n"
           "The GPU columns need GL_ARB_timer_query. Only one such query can run at a time, so "
           "the\n"
           "frame and the pass are timed on alternate frames, each from half of the row's frames; "
           "each\n"
           "result is read a few frames later, so that the bench does not wait for the GPU. "
           "Without the\n"
           "extension the table leaves those columns out and says so.\n"
           "\n"
           "The rows take turns: each runs its frames in " +
           std::to_string(ROUNDS) + " rounds, after " + std::to_string(SETTLE_FRAMES) +
           " unmeasured frames\n"
           "from the second round on, so that a change in the machine's load falls on every row\n"
           "alike. Standard error shows the progress.\n"
           "\n"
           "The CSV has one line a row under a header line that names the fields: the same "
           "figures,\n"
           "with the median, p10 and p90 of each time in fields of their own (frame_ms_median,\n"
           "frame_ms_p10, frame_ms_p90, ...), and empty fields for what was not measured.\n"
           "scripts/bench draws its chart from it.\n";
}

struct Options {
    int frames = 300;
    int warmup = 30;
    const char* csvPath = nullptr;
};

bool parseCount(const char* text, int minimum, int& count) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < minimum || value > 1000000) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << help();
            std::exit(0);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            if (!parseCount(argv[++i], 1, options.frames)) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--warmup") == 0 && hasValue) {
            if (!parseCount(argv[++i], 0, options.warmup)) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--csv") == 0 && hasValue) {
            options.csvPath = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

struct Target {
    const char* name;
    bool msaa;
    bool multisampleTextures;
};
const Target TARGETS[] = {{"MSAA on (multisample textures)", true, true},
                          {"MSAA on (multisample renderbuffers)", true, false},
                          {"MSAA off", false, true}};

// Rebuilds the render targets as start-up would on a driver with or without multisample
// textures, with the given sample count. Returns the sample count the driver gave.
int rebuildTargets(bool multisampleTextures, int samples, bool driverHasMultisampleTextures) {
    releaseGlObjects();
    createRenderTexture();
    hasMultisampleTextures = driverHasMultisampleTextures && multisampleTextures;
    msaaSampleCount = samples;
    {
        QuietCout quiet;
        createRenderTargets();
    }
    GLint given = 0;
    if (hasMultisampleTextures) {
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColorTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &given);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    } else {
        ext::glBindRenderbuffer(GL_RENDERBUFFER, msaaColorRenderbuffer);
        ext::glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
        ext::glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return given;
}

// Null without timer queries.
GpuTimer* gpuTimer = nullptr;
// Where the GPU time of the offscreen pass goes while the pass is timed.
std::vector<double>* gpuPassSamples = nullptr;

void gpuTimedOffscreenPass(const SpinAngles& angles) {
    gpuTimer->begin(*gpuPassSamples);
    renderOffscreenPass(angles);
    gpuTimer->end();
}

// One row of the table while it is measured, a turn at a time.
struct RowPlan {
    std::string configuration;
    const ModelRoute* route = nullptr;  // null for the resolve alone
    bool msaa = false;
    bool multisampleTextures = false;
    int requestedSamples = 0;
    int samples = 0;  // as the driver gave them
    std::vector<double> frames;
    std::vector<double> passes;
    std::vector<double> gpuFrames;
    std::vector<double> gpuPasses;
    double measuredSeconds = 0;
};

// `unmeasured` frames, then `measured` ones whose times go into the plan.
void measureFrames(RowPlan& plan, int unmeasured, int measured) {
    drawOffscreenModel = plan.route->draw;
    msaaOn = plan.msaa;
    gpuPassSamples = &plan.gpuPasses;
    Stopwatch frame;
    for (int i = -unmeasured; i < measured; ++i) {
        // One GL_TIME_ELAPSED query at a time: the whole frame on every other frame, the pass on
        // the others.
        const bool gpuFrame = gpuTimer != nullptr && i >= 0 && plan.frames.size() % 2 == 0;
        const bool gpuPass = gpuTimer != nullptr && i >= 0 && !gpuFrame;
        offscreenPass = gpuPass ? gpuTimedOffscreenPass : renderOffscreenPass;
        frame.start();
        if (gpuFrame) {
            gpuTimer->begin(plan.gpuFrames);
        }
        onDisplay();
        if (gpuFrame) {
            gpuTimer->end();
        }
        glFinish();
        frame.stop();
        glutMainLoopEvent();
        if (i >= 0) {
            plan.frames.push_back(frame.elapsedMilliseconds());
            plan.passes.push_back(renderToTextureMs);
            plan.measuredSeconds += frame.elapsedSeconds();
        }
    }
    if (gpuTimer != nullptr) {
        gpuTimer->collect();
    }
    offscreenPass = renderOffscreenPass;
    drawOffscreenModel = drawModel;
}

// The blit alone, from a multisample target that holds the model, with nothing else drawn: one
// step is the blit and a glFinish.
void measureResolve(RowPlan& plan, int unmeasured, int measured) {
    msaaOn = true;
    renderOffscreenPass(spinAngles(0.0));
    Stopwatch step;
    Stopwatch blit;
    for (int i = -unmeasured; i < measured; ++i) {
        const bool gpu = gpuTimer != nullptr && i >= 0;
        step.start();
        blit.start();
        if (gpu) {
            gpuTimer->begin(plan.gpuPasses);
        }
        resolveMultisampleImage();
        if (gpu) {
            gpuTimer->end();
        }
        blit.stop();
        glFinish();
        step.stop();
        glutMainLoopEvent();
        if (i >= 0) {
            plan.frames.push_back(step.elapsedMilliseconds());
            plan.passes.push_back(blit.elapsedMilliseconds());
        }
    }
    if (gpuTimer != nullptr) {
        gpuTimer->collect();
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

BenchRow rowOf(const RowPlan& plan) {
    BenchRow row;
    row.configuration = plan.configuration;
    row.route = plan.route != nullptr ? plan.route->name : "";
    row.samples = plan.samples;
    row.msaa = plan.msaa;
    row.resolveOnly = plan.route == nullptr;
    row.frame = spreadOf(plan.frames);
    row.pass = spreadOf(plan.passes);
    row.gpuFrame = spreadOf(plan.gpuFrames);
    row.gpuPass = spreadOf(plan.gpuPasses);
    if (!row.resolveOnly && plan.measuredSeconds > 0) {
        row.fps = static_cast<double>(plan.frames.size()) / plan.measuredSeconds;
    }
    return row;
}

RowPlan planRow(const std::string& configuration, const ModelRoute* route, bool msaa,
                bool multisampleTextures, int samples) {
    RowPlan plan;
    plan.configuration = configuration;
    plan.route = route;
    plan.msaa = msaa;
    plan.multisampleTextures = multisampleTextures;
    plan.requestedSamples = samples;
    return plan;
}

// Every row of the table, in its order, for a driver that offers these sample counts.
std::vector<RowPlan> planRows(const std::vector<int>& sampleCounts,
                              bool driverHasMultisampleTextures) {
    std::vector<RowPlan> plans;
    for (const Target& target : TARGETS) {
        if (target.msaa && target.multisampleTextures && !driverHasMultisampleTextures) {
            continue;
        }
        for (const ModelRoute& route : MODEL_ROUTES) {
            plans.push_back(
                planRow(target.name, &route, target.msaa, target.multisampleTextures, 4));
        }
    }
    for (int samples : sampleCounts) {
        plans.push_back(planRow("MSAA on (" + std::to_string(samples) + " samples)",
                                &MODEL_ROUTES[0], true, true, samples));
    }
    for (int samples : sampleCounts) {
        plans.push_back(planRow("resolve alone (" + std::to_string(samples) + " samples)", nullptr,
                                true, true, samples));
    }
    return plans;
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

void printHeader(const DriverInfo& info, const Options& options, bool withGpu) {
    std::cout << "aacube-bench: " << info.renderer << ", OpenGL " << info.version << "\n"
              << options.frames << (options.frames == 1 ? " frame" : " frames") << " per row, "
              << WINDOW_SIZE << " x " << WINDOW_SIZE << " window, " << RENDER_TARGET_WIDTH << " x "
              << RENDER_TARGET_HEIGHT << " offscreen target, " << swapIntervalText() << "\n";
    if (withGpu) {
        std::cout << "GPU times by GL_TIME_ELAPSED queries: the frame and the pass on alternate "
                     "frames\n\n";
    } else {
        std::cout << "GPU columns missing: the driver does not support GL_ARB_timer_query; the "
                     "times are the CPU clock's only\n\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << help();
        return 2;
    }
    std::ofstream csv;
    if (options.csvPath != nullptr) {
        csv.open(options.csvPath);
        if (!csv) {
            std::cerr << "aacube-bench: cannot write " << options.csvPath << ": "
                      << std::strerror(errno) << "\n";
            return 1;
        }
    }

    const DriverInfo info = startUpWithoutLoop("aacube-bench", WINDOW_SIZE, WINDOW_SIZE);
    if (!hasFramebufferObjects) {
        std::cerr << "aacube-bench: the driver has no framebuffer objects; nothing to measure\n";
        return 1;
    }
    loadGlFunctions();
    if (glfn::glGenBuffers == nullptr || glfn::glDeleteBuffers == nullptr ||
        glfn::glBindBuffer == nullptr || glfn::glBufferData == nullptr) {
        std::cerr << "aacube-bench: the driver has no buffer objects; nothing to measure\n";
        return 1;
    }
    std::unique_ptr<GpuTimer> timer;
    if (hasGpuTimer(info.hasExtension("GL_ARB_timer_query"))) {
        timer = std::make_unique<GpuTimer>();
        gpuTimer = timer.get();
    }
    const bool driverHasMultisampleTextures = hasMultisampleTextures;
    createModelRoutes();
    glutMainLoopEvent();
    onReshape(windowWidth, windowHeight);
    // The window's first frame, unmeasured whatever --warmup says: it costs what showing the
    // window costs, and llvmpipe answers a timing begun before the context's first rendering with
    // the clock's reading instead of an interval.
    onDisplay();
    glFinish();
    glutMainLoopEvent();

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    std::vector<int> sampleCounts;
    for (int n = 2; n <= maxSamples; ++n) {
        const int given = rebuildTargets(true, n, driverHasMultisampleTextures);
        if (std::find(sampleCounts.begin(), sampleCounts.end(), given) == sampleCounts.end()) {
            sampleCounts.push_back(given);
        }
    }

    // The rows take turns, a share of their frames in each round, so that a change in the load
    // of a shared machine falls on all of them alike rather than on the rows it happens to meet.
    std::vector<RowPlan> plans = planRows(sampleCounts, driverHasMultisampleTextures);
    const int rounds = std::min(ROUNDS, options.frames);
    for (int round = 0; round < rounds; ++round) {
        const int measured = options.frames / rounds + (round < options.frames % rounds ? 1 : 0);
        const int unmeasured =
            round == 0 ? options.warmup : std::min(options.warmup, SETTLE_FRAMES);
        for (size_t i = 0; i < plans.size(); ++i) {
            RowPlan& plan = plans[i];
            std::cerr << "[round " << round + 1 << "/" << rounds << ", " << i + 1 << "/"
                      << plans.size() << "] " << plan.configuration
                      << (plan.route != nullptr ? std::string(", ") + plan.route->name : "")
                      << "\n";
            const int given = rebuildTargets(plan.multisampleTextures, plan.requestedSamples,
                                             driverHasMultisampleTextures);
            plan.samples = plan.msaa ? given : 1;
            if (plan.route != nullptr) {
                measureFrames(plan, unmeasured, measured);
            } else {
                measureResolve(plan, unmeasured, measured);
            }
        }
    }
    std::vector<BenchRow> rows;
    for (const RowPlan& plan : plans) {
        rows.push_back(rowOf(plan));
    }
    setCosts(rows);

    printHeader(info, options, gpuTimer != nullptr);
    printTable(std::cout, rows, gpuTimer != nullptr);
    if (csv.is_open()) {
        writeCsv(csv, rows);
        csv.close();
        if (!csv) {
            std::cerr << "aacube-bench: cannot write " << options.csvPath << "\n";
            return 1;
        }
    }
    gpuTimer = nullptr;
    timer.reset();
    releaseModelRoutes();
    releaseGlObjects();
    return 0;
}
