#include "lens/lens.h"

#include "driverinfo/capabilities.h"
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
#include <vector>

using namespace ext;

namespace {

// The span's texels either side of the picked one.
constexpr int LENS_REACH = LENS_SPAN / 2;
constexpr int DISC_SEGMENTS = 16;
constexpr float LARGEST_DISC_RADIUS = 4.0f;
constexpr float SMALLEST_DISC_RADIUS = 1.5f;
// The picked texel's frame, outside its square, in a colour the scene never has.
constexpr int FRAME_WIDTH = 2;
const float FRAME_COLOR[] = {1.0f, 0.0f, 1.0f};
const float CAPTION_COLOR[] = {1.0f, 1.0f, 1.0f, 1.0f};

// A sample's place in its pixel, 0 to 1 each way from the bottom-left corner.
struct SamplePosition {
    float x;
    float y;
};

// The program failed to build on a driver that offers GLSL 1.50: not tried again.
bool lensProgramFailed = false;

// Where the samples of msaaFramebuffer lie in a pixel, as the driver reports them. They are asked
// of the draw framebuffer, so msaaFramebuffer is bound for the question.
std::vector<SamplePosition> samplePositions() {
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, msaaFramebuffer);
    GLint count = 0;
    glGetIntegerv(GL_SAMPLES, &count);
    std::vector<SamplePosition> positions;
    for (GLint i = 0; i < std::min<GLint>(count, LENS_MAX_SAMPLES); ++i) {
        GLfloat at[2] = {0.5f, 0.5f};
        glGetMultisamplefv(GL_SAMPLE_POSITION, static_cast<GLuint>(i), at);
        positions.push_back({at[0], at[1]});
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    return positions;
}

// The program and the one-row target the samples are read back through, made once.
bool haveLensObjects() {
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return false;
    }
    if (lensProgram == 0 && !lensProgramFailed) {
        lensProgram = createLensProgram();
        lensProgramFailed = lensProgram == 0;
    }
    if (lensProgram != 0 && lensReadoutFramebuffer == 0) {
        glGenRenderbuffers(1, &lensReadoutRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, lensReadoutRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, LENS_MAX_SAMPLES, 1);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        GLint drawn = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGenFramebuffers(1, &lensReadoutFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lensReadoutFramebuffer);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  lensReadoutRenderbuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    }
    return lensProgram != 0;
}

// The samples of texel (x, y) whose depth in msaaDepthTexture is less than the cleared depth:
// one pixel a sample drawn into the read-back target, then read. The only read-back of the lens,
// a few bytes a frame; it waits for the frame's drawing so far to finish.
int samplesOnModel(int x, int y, int sampleCount) {
    GLint drawn = 0;
    GLint read = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat clearedDepth = 1.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearedDepth);

    // Filled, every pixel written, whatever the polygon style has set.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, lensReadoutFramebuffer);
    glViewport(0, 0, sampleCount, 1);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaDepthTexture);
    useLensProgram(lensProgram, sampleCount, 1, true, clearedDepth);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < sampleCount; ++i) {
        const float left = static_cast<float>(i);
        const float right = left + 1.0f;
        lensVertex(left, 0.0f, x, y, i);
        lensVertex(right, 0.0f, x, y, i);
        lensVertex(right, 1.0f, x, y, i);
        lensVertex(right, 1.0f, x, y, i);
        lensVertex(left, 1.0f, x, y, i);
        lensVertex(left, 0.0f, x, y, i);
    }
    glEnd();
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glPopAttrib();

    std::array<unsigned char, 4 * LENS_MAX_SAMPLES> flags{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, sampleCount, 1, GL_RGBA, GL_UNSIGNED_BYTE, flags.data());
    int onModel = 0;
    for (int i = 0; i < sampleCount; ++i) {
        onModel += flags[4 * i] > 127 ? 1 : 0;
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return onModel;
}

// The panel's cell of texel (x, y): its bottom-left corner in window pixels.
struct Cell {
    float left;
    float bottom;
};

Cell cellOf(const LensLayout& layout, const LensView& view, int x, int y) {
    return {static_cast<float>(layout.panelLeft + (x - view.texelX + LENS_REACH) * LENS_CELL),
            static_cast<float>(layout.panelBottom + (y - view.texelY + LENS_REACH) * LENS_CELL)};
}

void fillRect(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// The texels of the span that lie in the image: first column and row, last ones.
struct Span {
    int x0, y0, x1, y1;
};

Span spanOf(const LensView& view) {
    return {std::max(0, view.texelX - LENS_REACH), std::max(0, view.texelY - LENS_REACH),
            std::min(RENDER_TARGET_WIDTH - 1, view.texelX + LENS_REACH),
            std::min(RENDER_TARGET_HEIGHT - 1, view.texelY + LENS_REACH)};
}

// The resolved texels, level 0 of renderTexture magnified: one textured quad, each texel filling
// its cell exactly with the nearest-texel filter for the time of the drawing.
void drawResolvedTexels(const LensLayout& layout, const LensView& view, const Span& span) {
    const Cell first = cellOf(layout, view, span.x0, span.y0);
    const Cell last = cellOf(layout, view, span.x1, span.y1);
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
    glVertex2f(last.left + LENS_CELL, first.bottom);
    glTexCoord2f(s1, t1);
    glVertex2f(last.left + LENS_CELL, last.bottom + LENS_CELL);
    glTexCoord2f(s0, t1);
    glVertex2f(first.left, last.bottom + LENS_CELL);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawPickedFrame(const LensLayout& layout, const LensView& view) {
    const Cell c = cellOf(layout, view, view.texelX, view.texelY);
    const float w = FRAME_WIDTH;
    glColor3fv(FRAME_COLOR);
    fillRect(c.left - w, c.bottom - w, c.left + LENS_CELL + w, c.bottom);
    fillRect(c.left - w, c.bottom + LENS_CELL, c.left + LENS_CELL + w, c.bottom + LENS_CELL + w);
    fillRect(c.left - w, c.bottom, c.left, c.bottom + LENS_CELL);
    fillRect(c.left + LENS_CELL, c.bottom, c.left + LENS_CELL + w, c.bottom + LENS_CELL);
}

// As large as the samples' spacing allows, so that discs of one texel never touch.
float discRadius(const std::vector<SamplePosition>& positions) {
    float closest = 1.0f;
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = i + 1; j < positions.size(); ++j) {
            closest = std::min(closest, std::hypot(positions[i].x - positions[j].x,
                                                   positions[i].y - positions[j].y));
        }
    }
    return std::clamp(0.4f * closest * LENS_CELL, SMALLEST_DISC_RADIUS, LARGEST_DISC_RADIUS);
}

// The rim of a disc, counter-clockwise from its rightmost point.
std::array<std::array<float, 2>, DISC_SEGMENTS> discRim(float x, float y, float radius) {
    std::array<std::array<float, 2>, DISC_SEGMENTS> rim{};
    for (int i = 0; i < DISC_SEGMENTS; ++i) {
        const double angle = 2.0 * 3.14159265358979323846 * i / DISC_SEGMENTS;
        rim[i] = {x + radius * static_cast<float>(std::cos(angle)),
                  y + radius * static_cast<float>(std::sin(angle))};
    }
    return rim;
}

template <typename EachDisc>
void forEachDisc(const LensLayout& layout, const LensView& view, const Span& span,
                 const std::vector<SamplePosition>& positions, EachDisc each) {
    for (int y = span.y0; y <= span.y1; ++y) {
        for (int x = span.x0; x <= span.x1; ++x) {
            const Cell c = cellOf(layout, view, x, y);
            for (size_t i = 0; i < positions.size(); ++i) {
                each(x, y, static_cast<int>(i), c.left + positions[i].x * LENS_CELL,
                     c.bottom + positions[i].y * LENS_CELL);
            }
        }
    }
}

// Each sample's own colour, read by the program from msaaColorTexture.
void drawSampleDiscs(const LensLayout& layout, const LensView& view, const Span& span,
                     const std::vector<SamplePosition>& positions, float radius) {
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaaColorTexture);
    useLensProgram(lensProgram, windowWidth, windowHeight, false, 1.0f);
    glBegin(GL_TRIANGLES);
    forEachDisc(layout, view, span, positions,
                [radius](int x, int y, int sample, float cx, float cy) {
                    const auto rim = discRim(cx, cy, radius);
                    for (int i = 0; i < DISC_SEGMENTS; ++i) {
                        const auto& next = rim[(i + 1) % DISC_SEGMENTS];
                        lensVertex(cx, cy, x, y, sample);
                        lensVertex(rim[i][0], rim[i][1], x, y, sample);
                        lensVertex(next[0], next[1], x, y, sample);
                    }
                });
    glEnd();
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
}

// With one sample a texel, the sample is the texel: a disc at the centre in the texel's colour,
// from renderTexture with the nearest-texel filter.
void drawTexelDiscs(const LensLayout& layout, const LensView& view, const Span& span,
                    float radius) {
    glBindTexture(GL_TEXTURE_2D, renderTexture);
    GLint minification = GL_LINEAR_MIPMAP_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    GLint magnification = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    // A disc's texture coordinate is one point: any filter could apply, so both are nearest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    forEachDisc(
        layout, view, span, {{0.5f, 0.5f}}, [radius](int x, int y, int, float cx, float cy) {
            glTexCoord2f((x + 0.5f) / RENDER_TARGET_WIDTH, (y + 0.5f) / RENDER_TARGET_HEIGHT);
            glBegin(GL_TRIANGLE_FAN);
            glVertex2f(cx, cy);
            for (const auto& p : discRim(cx, cy, radius)) {
                glVertex2f(p[0], p[1]);
            }
            glVertex2f(cx + radius, cy);
            glEnd();
        });
    glDisable(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A thin dark ring round every disc, so that a white sample shows on a white texel.
void drawDiscOutlines(const LensLayout& layout, const LensView& view, const Span& span,
                      const std::vector<SamplePosition>& positions, float radius) {
    glColor3f(0.0f, 0.0f, 0.0f);
    forEachDisc(layout, view, span, positions, [radius](int, int, int, float cx, float cy) {
        glBegin(GL_LINE_LOOP);
        for (const auto& p : discRim(cx, cy, radius)) {
            glVertex2f(p[0], p[1]);
        }
        glEnd();
    });
}

void drawCaption(const std::string& caption, const LensLayout& layout) {
    const float right = static_cast<float>(layout.captionX) +
                        static_cast<float>(caption.size() * OVERLAY_GLYPH_WIDTH);
    glColor3f(0.0f, 0.0f, 0.0f);
    fillRect(layout.captionX - 2.0f, layout.captionY - 4.0f, right + 2.0f, layout.captionY + 11.0f);
    drawText2D(caption.c_str(), layout.captionX, layout.captionY, CAPTION_COLOR, overlayFont);
}

}  // namespace

LensView lookThroughLens() {
    LensView view;
    const std::optional<LensPick> pick = pickTexel(
        {orbitAngleX, orbitAngleY, orbitDistance, windowWidth, windowHeight}, pointerX, pointerY);
    view.onCube = pick.has_value();
    if (pick) {
        view.texelX = pick->texelX;
        view.texelY = pick->texelY;
    }
    if (!hasFramebufferObjects) {
        view.samples = LensSamples::NoFramebuffers;
    } else if (!msaaOn) {
        view.samples = LensSamples::MsaaOff;
        view.sampleCount = 1;
    } else if (!msaaTargetUsesTextures || msaaColorTexture == 0) {
        view.samples = LensSamples::Renderbuffers;
    } else if (!haveLensObjects()) {
        view.samples = LensSamples::NoShaders;
    } else {
        view.samples = LensSamples::Read;
        view.sampleCount = static_cast<int>(samplePositions().size());
        if (view.onCube) {
            view.samplesOnModel = samplesOnModel(view.texelX, view.texelY, view.sampleCount);
        }
    }
    return view;
}

void drawLensPanel(const LensView& view) {
    const std::string caption = lensCaption(view);
    const LensLayout layout = lensLayout(windowWidth, static_cast<int>(caption.size()));
    const float side = LENS_SPAN * LENS_CELL;

    // Flat colours in window pixels, whatever the polygon style and the scene's switches. The
    // lighting group too: with colour material on, the panel's colours would become the material
    // of what is drawn next.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(1.0f);
    beginWindowPixels();

    glColor3f(0.0f, 0.0f, 0.0f);
    fillRect(layout.panelLeft - 4.0f, layout.panelBottom - 4.0f, layout.panelLeft + side + 4.0f,
             layout.panelBottom + side + 4.0f);
    if (view.onCube) {
        const Span span = spanOf(view);
        drawResolvedTexels(layout, view, span);
        drawPickedFrame(layout, view);
        if (view.samples == LensSamples::Read) {
            const std::vector<SamplePosition> positions = samplePositions();
            const float radius = discRadius(positions);
            drawSampleDiscs(layout, view, span, positions, radius);
            drawDiscOutlines(layout, view, span, positions, radius);
        } else if (view.samples == LensSamples::MsaaOff) {
            drawTexelDiscs(layout, view, span, LARGEST_DISC_RADIUS);
            drawDiscOutlines(layout, view, span, {{0.5f, 0.5f}}, LARGEST_DISC_RADIUS);
        }
    }
    drawCaption(caption, layout);

    endWindowPixels();
    glPopAttrib();
}

void drawLens() {
    drawLensPanel(lookThroughLens());
}
