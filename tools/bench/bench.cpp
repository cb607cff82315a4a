// aacube-bench: what MSAA costs. Runs the program's own frame (onDisplay) in a real window for a
// number of frames in each configuration and prints one table.
#include "app/extensions.h"
#include "app/frame.h"
#include "app/gl_entry_points.h"
#include "app/render_targets.h"
#include "app/state.h"
#include "app/window.h"
#include "driverinfo/driver_info.h"
#include "overlay/stopwatch.h"
#include "scene/model.h"
#include "scene/model_mesh.h"
#include "tool_startup.h"

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const HELP =
    "usage: aacube-bench [--frames N] [--warmup N]\n"
    "\n"
    "Measures what multisample anti-aliasing costs in aacube. It opens an 800 x 800 window on\n"
    "$DISPLAY and runs the program's own frame - the teapot rendered into the 256 x 256 offscreen\n"
    "target, resolved into the texture, the textured cube and the overlays, the buffer swap - N\n"
    "times (default 300, after 30 unmeasured frames) in each configuration:\n"
    "\n"
    "  MSAA on, drawn into 4-sample multisample textures and resolved by a blit\n"
    "  MSAA on, drawn into 4-sample multisample renderbuffers and resolved by a blit\n"
    "  MSAA off, drawn straight into the single-sample texture\n"
    "\n"
    "each with three routes for the model: client arrays from program memory (as the program\n"
    "draws it), a display list, and buffer objects; and, with MSAA on, once for every sample\n"
    "count the driver offers from 2 to GL_MAX_SAMPLES.\n"
    "\n"
    "For each it prints the median frame time and its spread (10th to 90th percentile), the\n"
    "median offscreen-pass time as the program measures it (the overlay's Render-To-Texture\n"
    "Time: the time to issue the pass, not its completion), frames per second, and the cost of\n"
    "MSAA: the median frame time as a multiple of the same route's with MSAA off.\n";

// The program's own window size, so that the window pass costs what it costs in the program.
constexpr int WINDOW_SIZE = 800;

struct Options {
    int frames = 300;
    int warmup = 30;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << HELP;
            std::exit(0);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--warmup") == 0 && hasValue) {
            options.warmup = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.frames > 0 && options.warmup >= 0;
}

// The display list route.
GLuint modelList = 0;
void drawModelList() {
    glCallList(modelList);
}

// The buffer-object route, with the buffers set up as drawModelFromBuffers requires.
PFNGLBINDBUFFERPROC bindBuffer = nullptr;
GLuint modelBuffers[3] = {0, 0, 0};  // normals, positions, indices

void createModelBuffers() {
    auto genBuffers = procAs<PFNGLGENBUFFERSPROC>(wglGetProcAddress("glGenBuffers"));
    auto bufferData = procAs<PFNGLBUFFERDATAPROC>(wglGetProcAddress("glBufferData"));
    bindBuffer = procAs<PFNGLBINDBUFFERPROC>(wglGetProcAddress("glBindBuffer"));
    genBuffers(3, modelBuffers);
    const auto arrayBytes = static_cast<GLsizeiptr>(MODEL_VERTEX_COUNT * 3 * sizeof(GLfloat));
    bindBuffer(GL_ARRAY_BUFFER, modelBuffers[0]);
    bufferData(GL_ARRAY_BUFFER, arrayBytes, modelNormals, GL_STATIC_DRAW);
    bindBuffer(GL_ARRAY_BUFFER, modelBuffers[1]);
    bufferData(GL_ARRAY_BUFFER, arrayBytes, modelVertices, GL_STATIC_DRAW);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelBuffers[2]);
    bufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(MODEL_INDEX_COUNT * sizeof(GLushort)), modelIndices,
               GL_STATIC_DRAW);
    bindBuffer(GL_ARRAY_BUFFER, 0);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void drawModelBuffers() {
    bindBuffer(GL_ARRAY_BUFFER, modelBuffers[0]);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    bindBuffer(GL_ARRAY_BUFFER, modelBuffers[1]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, modelBuffers[2]);
    drawModelFromBuffers();
    // The rest of the frame draws from program memory.
    bindBuffer(GL_ARRAY_BUFFER, 0);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

struct Route {
    const char* name;
    void (*draw)();
};
const Route ROUTES[] = {{"client arrays", drawModel},
                        {"display list", drawModelList},
                        {"buffer objects", drawModelBuffers}};

struct Target {
    const char* name;
    bool msaa;
    bool multisampleTextures;
};
const Target TARGETS[] = {{"MSAA on, multisample textures", true, true},
                          {"MSAA on, multisample renderbuffers", true, false},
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

struct Measurement {
    std::string target;
    std::string route;
    int samples;
    bool msaa;
    double medianMs;
    double lowMs;   // 10th percentile
    double highMs;  // 90th percentile
    double offscreenMs;
    double fps;
    double cost = 0;  // filled once MSAA off is known
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

Measurement measure(const Options& options, const std::string& target, const Route& route,
                    int samples, bool msaa) {
    drawOffscreenModel = route.draw;
    msaaOn = msaa;
    std::vector<double> frames;
    std::vector<double> offscreen;
    Stopwatch total;
    Stopwatch frame;
    for (int i = 0; i < options.warmup + options.frames; ++i) {
        if (i == options.warmup) {
            total.start();
        }
        frame.start();
        onDisplay();
        glFinish();
        frame.stop();
        glutMainLoopEvent();
        if (i >= options.warmup) {
            frames.push_back(frame.elapsedMilliseconds());
            offscreen.push_back(renderToTextureMs);
        }
    }
    total.stop();
    drawOffscreenModel = drawModel;
    return {target,
            route.name,
            samples,
            msaa,
            percentile(frames, 0.5),
            percentile(frames, 0.1),
            percentile(frames, 0.9),
            percentile(offscreen, 0.5),
            options.frames / total.elapsedSeconds()};
}

std::string fixed(double value, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << value;
    return text.str();
}

void printTable(const std::vector<Measurement>& rows, const DriverInfo& info,
                const Options& options) {
    std::cout << "aacube-bench: " << info.renderer << ", OpenGL " << info.version << "\n"
              << options.frames << " frames per row, " << WINDOW_SIZE << " x " << WINDOW_SIZE
              << " window, " << RENDER_TARGET_WIDTH << " x " << RENDER_TARGET_HEIGHT
              << " offscreen target\n\n"
              << "| configuration | model route | samples | frame ms (median) | frame ms (p10-p90) "
                 "| offscreen pass ms (median) | FPS | cost vs MSAA off |\n"
              << "|---|---|---:|---:|---:|---:|---:|---:|\n";
    for (const Measurement& m : rows) {
        std::cout << "| " << m.target << " | " << m.route << " | " << m.samples << " | "
                  << fixed(m.medianMs, 2) << " | " << fixed(m.lowMs, 2) << "-" << fixed(m.highMs, 2)
                  << " | " << fixed(m.offscreenMs, 3) << " | " << fixed(m.fps, 1) << " | "
                  << (m.msaa ? fixed(m.cost, 2) + "x" : std::string("1.00x")) << " |\n";
    }
    std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << HELP;
        return 2;
    }

    const DriverInfo info = startUpWithoutLoop("aacube-bench", WINDOW_SIZE, WINDOW_SIZE);
    if (!hasFramebufferObjects) {
        std::cerr << "aacube-bench: the driver has no framebuffer objects; nothing to measure\n";
        return 1;
    }
    const bool driverHasMultisampleTextures = hasMultisampleTextures;
    modelList = buildModelDisplayList();
    createModelBuffers();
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

    const size_t total = 3 * 3 + sampleCounts.size();
    size_t done = 0;
    auto progress = [&](const std::string& what) {
        std::cerr << "[" << ++done << "/" << total << "] " << what << "\n";
    };

    std::vector<Measurement> rows;
    for (const Target& target : TARGETS) {
        if (target.msaa && target.multisampleTextures && !driverHasMultisampleTextures) {
            continue;
        }
        const int given =
            rebuildTargets(target.multisampleTextures, 4, driverHasMultisampleTextures);
        for (const Route& route : ROUTES) {
            progress(std::string(target.name) + ", " + route.name);
            rows.push_back(
                measure(options, target.name, route, target.msaa ? given : 1, target.msaa));
        }
    }
    for (int samples : sampleCounts) {
        rebuildTargets(true, samples, driverHasMultisampleTextures);
        progress("MSAA on, " + std::to_string(samples) + " samples, client arrays");
        rows.push_back(measure(options, "MSAA on, " + std::to_string(samples) + " samples",
                               ROUTES[0], samples, true));
    }
    for (Measurement& m : rows) {
        for (const Measurement& off : rows) {
            if (!off.msaa && off.route == m.route) {
                m.cost = m.medianMs / off.medianMs;
            }
        }
    }
    printTable(rows, info, options);
    glDeleteLists(modelList, 1);
    releaseGlObjects();
    return 0;
}
