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

const char* const HELP =
    "usage: aacube-bench [--frames N] [--warmup N] [--csv FILE]\n"
    "\n"
    "Measures what multisample anti-aliasing costs in aacube. It opens an 800 x 800 window on\n"
    "$DISPLAY and runs the program's own frame - the teapot rendered into the 256 x 256 offscreen\n"
    "target, resolved into the texture, the textured cube and the overlays, the buffer swap - N\n"
    "times (default 300, after 30 unmeasured frames) in each configuration:\n"
    "\n"
    "  MSAA on (multisample textures)       drawn into 4-sample multisample textures and\n"
    "                                       resolved by a blit\n"
    "  MSAA on (multisample renderbuffers)  the same with multisample renderbuffers\n"
    "  MSAA off                             drawn straight into the single-sample texture\n"
    "\n"
    "each with three routes for the model: client arrays from program memory (as the program\n"
    "draws it), a display list, and buffer objects. Then \"MSAA on (N samples)\" for every sample\n"
    "count N the driver offers from 2 to GL_MAX_SAMPLES, and \"resolve alone (N samples)\": the\n"
    "blit from the multisample target into the texture by itself, so that the cost of MSAA\n"
    "splits into rendering with samples and resolving.\n"
    "\n"
    "  --frames N   measured frames per row (default 300)\n"
    "  --warmup N   unmeasured frames before them (default 30)\n"
    "  --csv FILE   also write the figures to FILE as comma-separated values\n"
    "\n"
    "The columns; times in milliseconds, the median and the 10th to 90th percentile over the\n"
    "row's frames:\n"
    "\n"
    "  configuration, model route, samples   what the row runs\n"
    "  frame ms              the whole frame by the CPU clock, from its start until glFinish\n"
    "                        returns after the buffer swap: the frame drawn and done\n"
    "  offscreen pass ms     the offscreen pass - rendering, resolve and mipmaps - by the CPU\n"
    "                        clock, as the program's overlay shows it (Render-To-Texture Time):\n"
    "                        the time to issue its commands, not their completion\n"
    "  GPU frame ms          the whole frame on the GPU, buffer swap included, by a\n"
    "                        GL_TIME_ELAPSED query\n"
    "  GPU pass ms           the offscreen pass on the GPU, by a GL_TIME_ELAPSED query\n"
    "  FPS                   measured frames per second, glFinish included\n"
    "  cost vs MSAA off      the median frame time as a multiple of the same model route's\n"
    "                        with MSAA off\n"
    "\n"
    "In the resolve rows one step is the blit followed by glFinish: frame ms is that step,\n"
    "offscreen pass ms the time to issue the blit and GPU pass ms the blit on the GPU; the\n"
    "other columns show \"-\".\n"
    "\n"
    "The GPU columns need GL_ARB_timer_query. Only one such query can run at a time, so the\n"
    "frame and the pass are timed on alternate frames, each from half of the row's frames; each\n"
    "result is read a few frames later, so that the bench does not wait for the GPU. Without the\n"
    "extension the table leaves those columns out and says so.\n"
    "\n"
    "The CSV has one line a row under a header line that names the fields: the same figures,\n"
    "with the median, p10 and p90 of each time in fields of their own (frame_ms_median,\n"
    "frame_ms_p10, frame_ms_p90, ...), and empty fields for what was not measured.\n"
    "scripts/bench draws its chart from it.\n";

// The program's own window size, so that the window pass costs what it costs in the program.
constexpr int WINDOW_SIZE = 800;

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
            std::cout << HELP;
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

BenchRow measureFrames(const Options& options, const std::string& configuration,
                       const ModelRoute& route, int samples, bool msaa) {
    drawOffscreenModel = route.draw;
    msaaOn = msaa;
    std::vector<double> frames;
    std::vector<double> passes;
    std::vector<double> gpuFrames;
    std::vector<double> gpuPasses;
    gpuPassSamples = &gpuPasses;
    Stopwatch total;
    Stopwatch frame;
    for (int i = 0; i < options.warmup + options.frames; ++i) {
        if (i == options.warmup) {
            total.start();
        }
        const bool measured = i >= options.warmup;
        // One GL_TIME_ELAPSED query at a time: the whole frame on even frames, the pass on odd.
        const bool gpuFrame = gpuTimer != nullptr && measured && (i - options.warmup) % 2 == 0;
        const bool gpuPass = gpuTimer != nullptr && measured && !gpuFrame;
        offscreenPass = gpuPass ? gpuTimedOffscreenPass : renderOffscreenPass;
        frame.start();
        if (gpuFrame) {
            gpuTimer->begin(gpuFrames);
        }
        onDisplay();
        if (gpuFrame) {
            gpuTimer->end();
        }
        glFinish();
        frame.stop();
        glutMainLoopEvent();
        if (measured) {
            frames.push_back(frame.elapsedMilliseconds());
            passes.push_back(renderToTextureMs);
        }
    }
    total.stop();
    if (gpuTimer != nullptr) {
        gpuTimer->collect();
    }
    offscreenPass = renderOffscreenPass;
    drawOffscreenModel = drawModel;

    BenchRow row;
    row.configuration = configuration;
    row.route = route.name;
    row.samples = samples;
    row.msaa = msaa;
    row.frame = spreadOf(frames);
    row.pass = spreadOf(passes);
    row.gpuFrame = spreadOf(gpuFrames);
    row.gpuPass = spreadOf(gpuPasses);
    row.fps = options.frames / total.elapsedSeconds();
    return row;
}

std::string resolveRowName(int samples) {
    return "resolve alone (" + std::to_string(samples) + " samples)";
}

// The blit alone, from a multisample target that holds the model, with nothing else drawn.
BenchRow measureResolve(const Options& options, int samples) {
    msaaOn = true;
    renderOffscreenPass(spinAngles(0.0));
    std::vector<double> steps;
    std::vector<double> blits;
    std::vector<double> gpuBlits;
    Stopwatch step;
    Stopwatch blit;
    for (int i = 0; i < options.warmup + options.frames; ++i) {
        const bool measured = i >= options.warmup;
        step.start();
        blit.start();
        if (gpuTimer != nullptr && measured) {
            gpuTimer->begin(gpuBlits);
        }
        resolveMultisampleImage();
        if (gpuTimer != nullptr && measured) {
            gpuTimer->end();
        }
        blit.stop();
        glFinish();
        step.stop();
        glutMainLoopEvent();
        if (measured) {
            steps.push_back(step.elapsedMilliseconds());
            blits.push_back(blit.elapsedMilliseconds());
        }
    }
    if (gpuTimer != nullptr) {
        gpuTimer->collect();
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);

    BenchRow row;
    row.configuration = resolveRowName(samples);
    row.samples = samples;
    row.msaa = true;
    row.resolveOnly = true;
    row.frame = spreadOf(steps);
    row.pass = spreadOf(blits);
    row.gpuPass = spreadOf(gpuBlits);
    return row;
}

// Start-up sets the interval to 0 where the window system offers swap control.
std::string swapIntervalText() {
    if (ext::wglGetSwapIntervalEXT == nullptr) {
        return "no swap control (the window system decides whether swaps wait for the display)";
    }
    return "swap interval " + std::to_string(ext::wglGetSwapIntervalEXT());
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
        std::cerr << HELP;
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

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    std::vector<int> sampleCounts;
    for (int n = 2; n <= maxSamples; ++n) {
        const int given = rebuildTargets(true, n, driverHasMultisampleTextures);
        if (std::find(sampleCounts.begin(), sampleCounts.end(), given) == sampleCounts.end()) {
            sampleCounts.push_back(given);
        }
    }

    const size_t total = 3 * MODEL_ROUTE_COUNT + 2 * sampleCounts.size() -
                         (driverHasMultisampleTextures ? 0 : MODEL_ROUTE_COUNT);
    size_t done = 0;
    auto progress = [&](const std::string& what) {
        std::cerr << "[" << ++done << "/" << total << "] " << what << "\n";
    };

    std::vector<BenchRow> rows;
    for (const Target& target : TARGETS) {
        if (target.msaa && target.multisampleTextures && !driverHasMultisampleTextures) {
            continue;
        }
        const int given =
            rebuildTargets(target.multisampleTextures, 4, driverHasMultisampleTextures);
        for (const ModelRoute& route : MODEL_ROUTES) {
            progress(std::string(target.name) + ", " + route.name);
            rows.push_back(
                measureFrames(options, target.name, route, target.msaa ? given : 1, target.msaa));
        }
    }
    for (int samples : sampleCounts) {
        rebuildTargets(true, samples, driverHasMultisampleTextures);
        const std::string name = "MSAA on (" + std::to_string(samples) + " samples)";
        progress(name + ", " + MODEL_ROUTES[0].name);
        rows.push_back(measureFrames(options, name, MODEL_ROUTES[0], samples, true));
    }
    for (int samples : sampleCounts) {
        rebuildTargets(true, samples, driverHasMultisampleTextures);
        progress(resolveRowName(samples));
        rows.push_back(measureResolve(options, samples));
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
