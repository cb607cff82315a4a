#include "lens/lens.h"

#include "driverinfo/capabilities.h"
#include "lens/lens_footprint.h"
#include "lens/lens_layout.h"
#include "lens/lens_legend.h"
#include "lens/lens_orientation.h"
#include "lens/lens_pick.h"
#include "lens/lens_program.h"
#include "overlay/overlay_text.h"
#include "overlay/overlays.h"
#include "overlay/text.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

using namespace ext;

namespace {

constexpr int DISC_SEGMENTS = 16;
// A mark's reach from its sample (a disc's radius, a square's half side) against the nearest
// distance between two samples, across texel borders too: two squares' corners reach 0.85 of
// it at most, so that no two marks touch.
constexpr float MARK_SHARE = 0.3f;
// The picked texel's frame, outside its square, in a colour the scene never has.
constexpr int FRAME_WIDTH = 2;
const float FRAME_COLOR[] = {1.0f, 0.0f, 1.0f};
const float TEXT_COLOR[] = {1.0f, 1.0f, 1.0f, 1.0f};

// The widest panel's texels, two rows of pixels a row of texels and one for the resolved texel.
constexpr int MAX_SPAN = LENS_SPANS[std::size(LENS_SPANS) - 1];
constexpr int READOUT_WIDTH = MAX_SPAN * LENS_MAX_SAMPLES;
constexpr int READOUT_HEIGHT = 2 * MAX_SPAN + 1;

// The program failed to build on a driver that offers GLSL 1.50: not tried again.
bool lensProgramFailed = false;
// Where the samples of msaaFramebuffer lie in a pixel, x and y by turns, 0 to 1 each way from
// its bottom-left corner, as the target recorded them when it was built.
std::vector<float> samplePositions;

// Taken again each frame, without a GL call, so that a target rebuilt at another count is seen.
void takeSamplePositions() {
    samplePositions.clear();
    const size_t count = std::min(msaaTargetSamplePositions.size(), size_t{LENS_MAX_SAMPLES});
    for (size_t i = 0; i < count; ++i) {
        samplePositions.push_back(msaaTargetSamplePositions[i].x);
        samplePositions.push_back(msaaTargetSamplePositions[i].y);
    }
}

// The programs and the float target the samples are read back through, made once.
bool haveLensObjects() {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return false;
    }
    if (lensProgram == 0 && !lensProgramFailed) {
        const LensPrograms programs = createLensPrograms();
        lensProgram = programs.readout;
        lensMarksProgram = programs.marks;
        lensProgramFailed = lensProgram == 0;
    }
    if (lensProgram != 0 && lensReadoutFramebuffer == 0) {
        glGenRenderbuffers(1, &lensReadoutRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, lensReadoutRenderbuffer);
        // Floats: colours come back as the bytes they were, depths whole.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, READOUT_WIDTH, READOUT_HEIGHT);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGenFramebuffers(1, &lensReadoutFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lensReadoutFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  lensReadoutRenderbuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    }
    takeSamplePositions();
    return lensProgram != 0;
}

int toByte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// How the offscreen pass judged what it drew: filled drawing writes depth, the others none.
LensJudge judgeOfTheDrawing() {
    return polygonStyle == 0 ? LensJudge::Depth : LensJudge::Colour;
}

int reachOf(int span) {
    return span / 2;
}

// The texels of the panel that lie in the image: first column and row, last ones.
struct Span {
    int x0, y0, x1, y1;
};

Span spanOf(const LensView& view, int span) {
    const int reach = reachOf(span);
    return {std::max(0, view.texelX - reach), std::max(0, view.texelY - reach),
            std::min(RENDER_TARGET_WIDTH - 1, view.texelX + reach),
            std::min(RENDER_TARGET_HEIGHT - 1, view.texelY + reach)};
}

void bindReadoutTextures(GLuint colours, GLuint depths, GLuint resolved) {
    ext::glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, resolved);
    ext::glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, depths);
    ext::glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colours);
}

// Each sample of the panel's texels and the picked texel's resolved colour: one pixel each drawn
// into the read-back target, then read in one go.
void readSamples(LensView& view) {
    const Span span = spanOf(view, lensSpan);
    LensSpanSamples& read = view.spanSamples;
    read.x0 = span.x0;
    read.y0 = span.y0;
    read.columns = span.x1 - span.x0 + 1;
    read.rows = span.y1 - span.y0 + 1;
    const int count = view.sampleCount;
    const int width = read.columns * count;
    const int height = 2 * read.rows + 1;
    const LensReadoutFrame frame{width,
                                 height,
                                 count,
                                 read.x0,
                                 read.y0,
                                 read.rows,
                                 view.texelX,
                                 view.texelY,
                                 view.judge == LensJudge::Depth,
                                 view.clearedDepth,
                                 view.clearColour.data()};
    // Filled, every pixel written, whatever the polygon style has set.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, lensReadoutFramebuffer);
    glViewport(0, 0, width, height);
    bindReadoutTextures(msaaColorTexture, msaaDepthTexture, renderTexture);
    useLensReadout(lensProgram, frame);
    drawLensRectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    glUseProgram(0);
    bindReadoutTextures(0, 0, 0);
    glPopAttrib();

    std::vector<GLfloat> values(4 * static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, values.data());
    const auto pixel = [&](int x, int y) {
        return &values[4 * (static_cast<size_t>(y) * static_cast<size_t>(width) +
                            static_cast<size_t>(x))];
    };
    read.samples.assign(static_cast<size_t>(read.columns * read.rows * count), LensSample{});
    for (int r = 0; r < read.rows; ++r) {
        for (int x = 0; x < width; ++x) {
            const int i = x % count;
            LensSample& sample = read.samples[static_cast<size_t>(r * width + x)];
            sample.x = samplePositions[2 * static_cast<size_t>(i)];
            sample.y = samplePositions[2 * static_cast<size_t>(i) + 1];
            const GLfloat* colour = pixel(x, 2 * r);
            for (size_t c = 0; c < 4; ++c) {
                sample.rgba[c] = toByte(colour[c]);
            }
            const GLfloat* second = pixel(x, 2 * r + 1);
            sample.depth = second[0];
            sample.onModel = second[1] > 0.5f;
        }
    }
    const auto picked = read.samples.begin() +
                        ((view.texelY - read.y0) * read.columns + (view.texelX - read.x0)) * count;
    view.pickedSamples.assign(picked, picked + count);
    view.samplesOnModel = static_cast<int>(
        std::count_if(picked, picked + count, [](const LensSample& s) { return s.onModel; }));
    const GLfloat* resolved = pixel(0, 2 * read.rows);
    for (size_t c = 0; c < 4; ++c) {
        view.resolved[c] = toByte(resolved[c]);
    }
    view.resolvedRead = true;
}

// The picked texel's resolved colour, from level 0 of renderTexture as resolveFramebuffer holds it.
void readResolved(LensView& view) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    std::array<unsigned char, 4> texel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(view.texelX, view.texelY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    for (size_t c = 0; c < 4; ++c) {
        view.resolved[c] = texel[c];
    }
    view.resolvedRead = true;
}

// The picked texel's cell: its bottom-left corner in window pixels.
struct Cell {
    float left;
    float bottom;
};

Cell cellOf(const LensLayout& layout, const LensView& view, int span, int x, int y) {
    const int reach = reachOf(span);
    return {static_cast<float>(layout.panelLeft + (x - view.texelX + reach) * layout.cell),
            static_cast<float>(layout.panelBottom + (y - view.texelY + reach) * layout.cell)};
}

void fillRect(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// The resolved texels, level 0 of renderTexture magnified: one textured quad, each texel filling
// its cell exactly with the nearest-texel filter for the time of the drawing.
void drawResolvedTexels(const LensLayout& layout, const LensView& view, const Span& span) {
    const Cell first = cellOf(layout, view, lensSpan, span.x0, span.y0);
    const Cell last = cellOf(layout, view, lensSpan, span.x1, span.y1);
    const float cell = static_cast<float>(layout.cell);
    const float s0 = static_cast<float>(span.x0) / RENDER_TARGET_WIDTH;
    const float s1 = static_cast<float>(span.x1 + 1) / RENDER_TARGET_WIDTH;
    const float t0 = static_cast<float>(span.y0) / RENDER_TARGET_HEIGHT;
    const float t1 = static_cast<float>(span.y1 + 1) / RENDER_TARGET_HEIGHT;
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    GLint magnification = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(first.left, first.bottom);
    glTexCoord2f(s1, t0);
    glVertex2f(last.left + cell, first.bottom);
    glTexCoord2f(s1, t1);
    glVertex2f(last.left + cell, last.bottom + cell);
    glTexCoord2f(s0, t1);
    glVertex2f(first.left, last.bottom + cell);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Faint lines along the texels' borders: each cell's bottom row and left column half-toned with
// grey, so that a texel's samples read as its own.
void drawCellBorders(const LensLayout& layout, const LensView& view, const Span& span) {
    const Cell first = cellOf(layout, view, lensSpan, span.x0, span.y0);
    const Cell last = cellOf(layout, view, lensSpan, span.x1, span.y1);
    const float cell = static_cast<float>(layout.cell);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
    glBegin(GL_LINES);
    for (int x = span.x0; x <= span.x1; ++x) {
        const float at = cellOf(layout, view, lensSpan, x, span.y0).left + 0.5f;
        glVertex2f(at, first.bottom);
        glVertex2f(at, last.bottom + cell);
    }
    for (int y = span.y0; y <= span.y1; ++y) {
        const float at = cellOf(layout, view, lensSpan, span.x0, y).bottom + 0.5f;
        glVertex2f(first.left + 1.0f, at);
        glVertex2f(last.left + cell, at);
    }
    glEnd();
    glDisable(GL_BLEND);
}

// The nearest distance between two samples, within a texel and across its borders, in texels.
float nearestSampleDistance(const std::vector<float>& positions) {
    const size_t count = positions.size() / 2;
    float nearest = 1.0f;
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < count; ++j) {
            for (int oy = -1; oy <= 1; ++oy) {
                for (int ox = -1; ox <= 1; ++ox) {
                    if (i == j && ox == 0 && oy == 0) {
                        continue;
                    }
                    const float dx = positions[2 * i] - positions[2 * j] - static_cast<float>(ox);
                    const float dy =
                        positions[2 * i + 1] - positions[2 * j + 1] - static_cast<float>(oy);
                    nearest = std::min(nearest, std::hypot(dx, dy));
                }
            }
        }
    }
    return nearest;
}

// Each sample's own colour as the readout found it: one small square of fragments a mark, which
// reaches MARK_SHARE of `nearest`, the nearest distance between samples in texels.
void drawSampleMarks(const LensLayout& layout, const LensView& view, float nearest) {
    const float cell = static_cast<float>(layout.cell);
    const float radius = MARK_SHARE * nearest * cell;
    const float reach = std::ceil(radius) + 1.0f;
    const LensSpanSamples& read = view.spanSamples;
    const int count = view.sampleCount;
    useLensMarks(lensMarksProgram, windowWidth, windowHeight, radius);
    glBegin(GL_QUADS);
    for (int r = 0; r < read.rows; ++r) {
        for (int c = 0; c < read.columns; ++c) {
            const Cell at = cellOf(layout, view, lensSpan, read.x0 + c, read.y0 + r);
            for (int i = 0; i < count; ++i) {
                const LensSample& sample =
                    read.samples[static_cast<size_t>((r * read.columns + c) * count + i)];
                lensMark(at.left + sample.x * cell, at.bottom + sample.y * cell, sample.rgba,
                         sample.onModel, reach);
            }
        }
    }
    glEnd();
    glUseProgram(0);
}

// The shader resolve's taps of the picked texel, ringed over their marks.
void drawFootprint(const LensLayout& layout, const LensView& view, const Span& span,
                   float nearest) {
    if (view.footprint.taps.empty()) {
        return;
    }
    const Cell c = cellOf(layout, view, lensSpan, view.texelX, view.texelY);
    const float cell = static_cast<float>(layout.cell);
    const float apart = nearest * cell;
    drawFootprintRings(view.footprint,
                       {c.left, c.bottom, cell, span.x0 - view.texelX, span.x1 - view.texelX,
                        span.y0 - view.texelY, span.y1 - view.texelY, MARK_SHARE * apart, apart});
}

// With one sample a texel, the sample is the texel: a disc at the centre in the texel's colour,
// from renderTexture with the nearest-texel filter.
void drawTexelDiscs(const LensLayout& layout, const LensView& view, const Span& span) {
    const float cell = static_cast<float>(layout.cell);
    const float radius = MARK_SHARE * nearestSampleDistance({0.5f, 0.5f}) * cell;
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    GLint minification = GL_LINEAR_MIPMAP_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    GLint magnification = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    // A disc's texture coordinate is one point: any filter could apply, so both are nearest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::array<std::array<float, 2>, DISC_SEGMENTS> rim{};
    for (int i = 0; i < DISC_SEGMENTS; ++i) {
        const double angle = 2.0 * 3.14159265358979323846 * i / DISC_SEGMENTS;
        rim[static_cast<size_t>(i)] = {radius * static_cast<float>(std::cos(angle)),
                                       radius * static_cast<float>(std::sin(angle))};
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) {
            glEnable(GL_TEXTURE_2D);
            glColor3f(1.0f, 1.0f, 1.0f);
        } else {
            // A thin dark ring, so that a white texel's disc shows on its white square.
            glDisable(GL_TEXTURE_2D);
            glColor3f(0.1f, 0.1f, 0.1f);
        }
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                const Cell c = cellOf(layout, view, lensSpan, x, y);
                const float cx = c.left + cell / 2;
                const float cy = c.bottom + cell / 2;
                glTexCoord2f((x + 0.5f) / RENDER_TARGET_WIDTH, (y + 0.5f) / RENDER_TARGET_HEIGHT);
                glBegin(pass == 0 ? GL_POLYGON : GL_LINE_LOOP);
                for (const auto& p : rim) {
                    glVertex2f(cx + p[0], cy + p[1]);
                }
                glEnd();
            }
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The picked texel's frame, and a small cross at its centre, where fixed-function GL works out
// a pixel's colour: drawn after everything else of the panel, so that nothing covers them.
void drawPickedFrame(const LensLayout& layout, const LensView& view) {
    const Cell c = cellOf(layout, view, lensSpan, view.texelX, view.texelY);
    const float cell = static_cast<float>(layout.cell);
    const float w = FRAME_WIDTH;
    glColor3fv(FRAME_COLOR);
    fillRect(c.left - w, c.bottom - w, c.left + cell + w, c.bottom);
    fillRect(c.left - w, c.bottom + cell, c.left + cell + w, c.bottom + cell + w);
    fillRect(c.left - w, c.bottom, c.left, c.bottom + cell);
    fillRect(c.left + cell, c.bottom, c.left + cell + w, c.bottom + cell);
    const float cx = c.left + std::floor(cell / 2);
    const float cy = c.bottom + std::floor(cell / 2);
    const float arm = std::max(1.0f, std::floor(cell / 8));
    fillRect(cx - arm, cy, cx + arm + 1, cy + 1);
    fillRect(cx, cy - arm, cx + 1, cy + arm + 1);
}

// The caption and the readout above the panel, each line fitted to the window and ending at the
// panel's right edge, over a black backing.
void drawTexts(const LensLayout& layout, const std::vector<LensText>& lines) {
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const std::string text = fitText(lines[static_cast<size_t>(i)], layout.textRoom);
        if (text.empty()) {
            continue;
        }
        const int y = layout.captionY + (count - 1 - i) * layout.lineHeight;
        const int x = layout.textRight - OVERLAY_GLYPH_WIDTH * static_cast<int>(text.size());
        glColor3f(0.0f, 0.0f, 0.0f);
        fillRect(x - 2.0f, y - 2.0f, layout.textRight + 2.0f, y + 11.0f);
        drawText2D(text.c_str(), x, y, TEXT_COLOR, overlayFont);
    }
}

// Beside the panel: the window's axes on the picked texel's face, and the sample pattern where
// the lens knows it (with MSAA off the one sample at the pixel's centre).
void drawSideBoxes(const LensLayout& layout, const LensView& view) {
    std::optional<LensAxes> axes;
    if (view.onCube) {
        axes = lensAxes({orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight},
                        view.face, view.texelX, view.texelY);
    }
    std::vector<float> positions;
    if (view.samples == LensSamples::Read) {
        positions = samplePositions;
    } else if (view.samples == LensSamples::MsaaOff) {
        positions = {0.5f, 0.5f};
    }
    drawLensSideBoxes(lensSideBoxes(layout), axes, positions);
}

}  // namespace

LensView lookThroughLens() {
    LensView view;
    view.pinned = lensPinned;
    if (lensPinned) {
        view.onCube = true;
        view.texelX = lensPinnedTexelX;
        view.texelY = lensPinnedTexelY;
        view.face = lensPinnedFace;
    } else {
        const std::optional<LensPick> pick =
            pickTexel({orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight},
                      pointerX, pointerY);
        view.onCube = pick.has_value();
        if (pick) {
            view.texelX = pick->texelX;
            view.texelY = pick->texelY;
            view.face = pick->face;
        }
    }
    view.judge = judgeOfTheDrawing();
    if (!hasFramebufferObjects) {
        view.samples = LensSamples::NoFramebuffers;
        return view;
    }
    if (!msaaOn) {
        view.samples = LensSamples::MsaaOff;
        view.sampleCount = 1;
    } else if (!msaaTargetUsesTextures || msaaColorTexture == 0) {
        view.samples = LensSamples::Renderbuffers;
    } else if (!haveLensObjects()) {
        view.samples = LensSamples::NoShaders;
    } else {
        view.samples = LensSamples::Read;
        view.sampleCount = static_cast<int>(samplePositions.size() / 2);
    }
    if (!view.onCube) {
        return view;
    }
    GLint drawn = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, view.clearColour.data());
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &view.clearedDepth);
    // A target that reported no sample positions leaves nothing to read sample by sample.
    if (view.samples == LensSamples::Read && view.sampleCount > 0) {
        readSamples(view);
    } else {
        readResolved(view);
    }
    view.footprint = chosenFootprint();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    return view;
}

void drawLensPanel(const LensView& view) {
    std::vector<LensText> lines = lensReadout(view);
    lines.push_back(lensCaption(view));
    const LensLayout layout =
        lensLayout(windowWidth, windowHeight, lensSpan, static_cast<int>(lines.size()) - 1);
    const float side = static_cast<float>(layout.panelSide);

    // Flat colours in window pixels, whatever the polygon style and the scene's switches. The
    // lighting group too: with colour material on, the panel's colours would become the material
    // of what is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT |
                 GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
    beginWindowPixels();

    glColor3f(0.0f, 0.0f, 0.0f);
    const float backdrop = LENS_BACKDROP;
    fillRect(layout.panelLeft - backdrop, layout.panelBottom - backdrop,
             layout.panelLeft + side + backdrop, layout.panelBottom + side + backdrop);
    if (view.onCube) {
        const Span span = spanOf(view, lensSpan);
        drawResolvedTexels(layout, view, span);
        drawCellBorders(layout, view, span);
        if (view.samples == LensSamples::Read) {
            const float nearest = nearestSampleDistance(samplePositions);
            drawSampleMarks(layout, view, nearest);
            drawFootprint(layout, view, span, nearest);
        } else if (view.samples == LensSamples::MsaaOff) {
            drawTexelDiscs(layout, view, span);
        }
        drawPickedFrame(layout, view);
    }
    drawSideBoxes(layout, view);
    drawTexts(layout, lines);

    endWindowPixels();
    glPopAttrib();
}

void drawLens() {
    drawLensPanel(lookThroughLens());
}

void toggleLensPin() {
    if (lensPinned) {
        lensPinned = false;
        return;
    }
    const std::optional<LensPick> pick = pickTexel(
        {orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight}, pointerX, pointerY);
    if (pick) {
        lensPinned = true;
        lensPinnedTexelX = pick->texelX;
        lensPinnedTexelY = pick->texelY;
        lensPinnedFace = pick->face;
    }
}

void zoomLens(bool zoomIn) {
    lensSpan = nextLensSpan(lensSpan, zoomIn);
}
