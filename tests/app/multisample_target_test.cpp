// The multisample images made again at other kinds and counts, the counts the driver offers, and
// the count the overlay and SPACE's line show against what GL reports for the built target.
#include "app/multisample_target.h"

#include "app/input.h"
#include "app/render_targets.h"
#include "gl_startup.h"
#include "overlay/overlay_text.h"
#include "overlay/overlays.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/gl_test_util.h"
#include "support/offscreen_target.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace ext;

namespace {

const MultisampleKind KINDS[] = {MultisampleKind::Textures, MultisampleKind::Renderbuffers};

const char* nameOf(MultisampleKind kind) {
    return kind == MultisampleKind::Textures ? "textures" : "renderbuffers";
}

// What msaaFramebuffer's colour attachment is, and its samples a pixel, as GL reports them.
struct ColourAttachment {
    // The defaults describe a framebuffer with no colour image: samples stays 0 unless one of the
    // two kinds is found.
    GLint type = GL_NONE;
    GLint samples = 0;
};

// Asks GL rather than the program's own variables, so the result can be used to check those
// variables. The type is fetched first because it decides which query can read the sample count.
// The framebuffer, texture and renderbuffer bindings it uses are left at 0.
ColourAttachment colourAttachment() {
    ColourAttachment a;
    GLint name = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &a.type);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (a.type == GL_TEXTURE) {
        // The level query reads whatever is bound to the target, so the attached texture has to be
        // bound first; level 0 is the only level a multisample texture has.
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, static_cast<GLuint>(name));
        glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &a.samples);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    } else if (a.type == GL_RENDERBUFFER) {
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &a.samples);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return a;
}

GLint expectedType(MultisampleKind kind) {
    return kind == MultisampleKind::Textures ? GL_TEXTURE : GL_RENDERBUFFER;
}

// Completeness is asked of the bound framebuffer, so msaaFramebuffer is bound for the check and 0
// is bound afterwards.
bool msaaFramebufferComplete() {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

// Builds the target once for each count offered, in each kind, and compares the result with what
// GL says of the attachment. It needs the targets from start-up, because a rebuild with no target
// built gives 0.
TEST(OfferedSampleCounts, AreCountsTheTargetCanBeBuiltWithAndGetsExactly) {
    startUpInCurrentContext();
    ASSERT_TRUE(hasFramebufferObjects);
    for (MultisampleKind kind : KINDS) {
        const std::vector<int> counts = offeredSampleCounts(kind);
        std::cout << "offered with " << nameOf(kind) << " (most " << maxSampleCount(kind) << "):";
        for (int count : counts) {
            std::cout << " " << count;
        }
        std::cout << "\n";
        // Without multisample textures the list must be empty, and there is nothing to build for
        // this kind.
        if (kind == MultisampleKind::Textures && !hasMultisampleTextures) {
            EXPECT_TRUE(counts.empty());
            continue;
        }
        // GL_MAX_SAMPLES is at least 4; multisample textures may have no more than 1.
        if (kind == MultisampleKind::Renderbuffers) {
            ASSERT_FALSE(counts.empty());
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            // One sample a pixel is no multisampling, so the list starts at 2 or more.
            EXPECT_GE(counts[i], 2) << nameOf(kind);
            EXPECT_LE(counts[i], maxSampleCount(kind)) << nameOf(kind);
            if (i > 0) {
                EXPECT_GT(counts[i], counts[i - 1]) << nameOf(kind) << ": ascending, each once";
            }
            // Asked for exactly an offered count, GL gives that count.
            EXPECT_EQ(rebuildMultisampleImages(kind, counts[i]), counts[i]) << nameOf(kind);
            const ColourAttachment colour = colourAttachment();
            EXPECT_EQ(colour.type, expectedType(kind)) << nameOf(kind);
            EXPECT_EQ(colour.samples, counts[i]) << nameOf(kind);
            EXPECT_TRUE(msaaFramebufferComplete()) << nameOf(kind) << " " << counts[i];
            // The positions recorded are those the GL reports for the new images, one a sample.
            ASSERT_EQ(msaaTargetSamplePositions.size(), static_cast<size_t>(counts[i]));
            // glGetMultisamplefv answers for the framebuffer that is bound, so it must be the one
            // just rebuilt.
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
            for (int sample = 0; sample < counts[i]; ++sample) {
                // -1 lies outside the 0 to 1 range of a sample position, so a query that wrote
                // nothing fails the checks below.
                GLfloat at[2] = {-1, -1};
                glGetMultisamplefv(GL_SAMPLE_POSITION, static_cast<GLuint>(sample), at);
                EXPECT_EQ(msaaTargetSamplePositions[static_cast<size_t>(sample)].x, at[0]);
                EXPECT_EQ(msaaTargetSamplePositions[static_cast<size_t>(sample)].y, at[1]);
                EXPECT_GE(at[0], 0.0f);
                EXPECT_LE(at[0], 1.0f);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    releaseGlObjects();
}

TEST(OfferedSampleCounts, LeaveTheProgramsTargetsAsTheyAre) {
    startUpInCurrentContext();
    ASSERT_TRUE(hasFramebufferObjects);
    const GLuint framebuffer = msaaFramebuffer;
    // The name in use depends on the kind of the target. The same choice is made again after the
    // calls, so a rebuilt image shows up as a different name.
    const GLuint colour = msaaTargetUsesTextures ? msaaColorTexture : msaaColorRenderbuffer;
    const int samples = msaaTargetSampleCount;
    for (MultisampleKind kind : KINDS) {
        // The returned counts are dropped; this test looks only at what the call leaves behind.
        offeredSampleCounts(kind);
    }
    EXPECT_EQ(msaaFramebuffer, framebuffer);
    EXPECT_EQ(msaaTargetUsesTextures ? msaaColorTexture : msaaColorRenderbuffer, colour);
    EXPECT_EQ(msaaTargetSampleCount, samples);
    EXPECT_EQ(colourAttachment().samples, samples);
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    releaseGlObjects();
}

// The images go from one kind to the other and back, the rest of the targets staying as built.
TEST(RebuildMultisampleImages, ReplacesTheImagesAloneAndKeepsWhatGlGave) {
    startUpInCurrentContext();
    ASSERT_TRUE(hasFramebufferObjects);
    const GLuint framebuffer = msaaFramebuffer;
    const GLuint resolve = resolveFramebuffer;
    const GLuint texture = renderTexture;
    // Start-up may have built either kind, so the first step can replace like with like; the next
    // two change the kind in both directions. Without multisample textures the middle step is
    // skipped and renderbuffers replace renderbuffers.
    for (MultisampleKind kind : {MultisampleKind::Renderbuffers, MultisampleKind::Textures,
                                 MultisampleKind::Renderbuffers}) {
        if (kind == MultisampleKind::Textures && !hasMultisampleTextures) {
            continue;
        }
        // Name and kind are read before the rebuild, which overwrites both variables.
        const GLuint oldColour = msaaTargetUsesTextures ? msaaColorTexture : msaaColorRenderbuffer;
        const bool oldWasTexture = msaaTargetUsesTextures;
        const int given = rebuildMultisampleImages(kind, 4);
        const ColourAttachment colour = colourAttachment();
        EXPECT_EQ(colour.type, expectedType(kind));
        // GL may give more samples than asked for. The return value and msaaTargetSampleCount hold
        // the count given, while msaaSampleCount keeps the 4 asked for.
        EXPECT_GE(colour.samples, 4);
        EXPECT_EQ(given, colour.samples);
        EXPECT_EQ(msaaTargetSampleCount, colour.samples);
        EXPECT_EQ(msaaSampleCount, 4);
        EXPECT_EQ(msaaTargetUsesTextures, kind == MultisampleKind::Textures);
        // Just one pair of names, colour and depth, is non-zero: the kind not in use must be back
        // at 0.
        EXPECT_EQ(msaaColorTexture != 0, kind == MultisampleKind::Textures);
        EXPECT_EQ(msaaDepthTexture != 0, kind == MultisampleKind::Textures);
        EXPECT_EQ(msaaColorRenderbuffer != 0, kind == MultisampleKind::Renderbuffers);
        EXPECT_EQ(msaaDepthRenderbuffer != 0, kind == MultisampleKind::Renderbuffers);
        // The old image must be gone, and it is looked up by its old kind. GL may hand out a
        // deleted name again, so when the kind stays the same this also requires the new image to
        // have another name.
        EXPECT_FALSE(oldWasTexture ? glIsTexture(oldColour) : glIsRenderbuffer(oldColour));
        EXPECT_TRUE(msaaFramebufferComplete());
        // The framebuffers and the resolve texture keep their names; only the images attached to
        // msaaFramebuffer change.
        EXPECT_EQ(msaaFramebuffer, framebuffer);
        EXPECT_EQ(resolveFramebuffer, resolve);
        EXPECT_EQ(renderTexture, texture);
        EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    }
    releaseGlObjects();
}

TEST(RebuildMultisampleImages, RefusesWhatCannotBeBuiltAndChangesNothing) {
    // Starting without multisample textures makes the first case below a refusal on any driver,
    // and means the colour image is a renderbuffer.
    startUpInCurrentContext(RenderTargets::Built, MultisampleTextures::Without);
    ASSERT_TRUE(hasFramebufferObjects);
    const GLuint colour = msaaColorRenderbuffer;
    const int samples = msaaTargetSampleCount;
    // The refused case uses most + 1, the first count beyond the limit.
    const int most = maxSampleCount(MultisampleKind::Renderbuffers);
    const struct {
        const char* what;
        MultisampleKind kind;
        int samples;
    } refused[] = {
        {"textures on a driver without them", MultisampleKind::Textures, 4},
        {"no samples", MultisampleKind::Renderbuffers, 0},
        {"a negative count", MultisampleKind::Renderbuffers, -4},
        {"more than the driver's most", MultisampleKind::Renderbuffers, most + 1},
    };
    EXPECT_TRUE(offeredSampleCounts(MultisampleKind::Textures).empty());
    for (const auto& ask : refused) {
        // 0 is the answer for a refusal; the old image, its count and the count asked for must all
        // survive it.
        EXPECT_EQ(rebuildMultisampleImages(ask.kind, ask.samples), 0) << ask.what;
        EXPECT_EQ(msaaColorRenderbuffer, colour) << ask.what;
        EXPECT_EQ(msaaTargetSampleCount, samples) << ask.what;
        EXPECT_EQ(msaaSampleCount, 4) << ask.what;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    releaseGlObjects();
    // With no target built there is nothing to rebuild.
    EXPECT_EQ(rebuildMultisampleImages(MultisampleKind::Renderbuffers, 4), 0);
    EXPECT_EQ(msaaColorRenderbuffer, 0u);
}

// The white pixels of the window's top status line as drawStatusOverlay draws it, and as the text
// `expected` comes out at the same place.
struct TopLine {
    // Counts pixels that are white in one picture and not in the other; lit counts the white
    // pixels of the expected text, since two blank lines would also differ by 0.
    int differing = 0;
    int lit = 0;
};
// Draws the overlay and then the expected text, each into its own offscreen target, and compares
// the top 13 rows. The window size is set to 400 by 400 and stays so afterwards, as do the GL
// switches and matrices changed here.
TopLine compareTopLine(const std::string& expected) {
    constexpr int SIDE = 400;
    windowWidth = SIDE;
    windowHeight = SIDE;
    // Row 0 is the bottom of the image, so the top line is rows 387 to 399, the height of the 8 by
    // 13 font. Pixels are four bytes each: row 387, column 0 starts at 4 * 387 * 400 = 619200.
    // Only pure white counts.
    auto topLine = [](const std::vector<unsigned char>& image, std::vector<bool>& white) {
        for (int y = SIDE - 13; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                const size_t p = 4 * (static_cast<size_t>(y) * SIDE + x);
                white.push_back(image[p] == 255 && image[p + 1] == 255 && image[p + 2] == 255);
            }
        }
    };
    // Lighting and texturing could change the colour of bitmap text, and the depth test could drop
    // its pixels.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    std::vector<bool> drawn;
    std::vector<bool> wanted;
    {
        OffscreenTarget target(SIDE, SIDE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawStatusOverlay();
        topLine(target.pixels(), drawn);
    }
    {
        OffscreenTarget target(SIDE, SIDE);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel here, so the raster position below is a plain pixel position.
        glOrtho(0, SIDE, 0, SIDE, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Must come before glRasterPos2i, which takes over the current colour for the bitmaps that
        // follow; a later glColor would not affect them.
        glColor3f(1, 1, 1);
        glRasterPos2i(1, SIDE - 13);
        for (char c : expected) {
            // Each character moves the raster position on by its own width, so the position is set
            // only once.
            glutBitmapCharacter(GLUT_BITMAP_8_BY_13, c);
        }
        topLine(target.pixels(), wanted);
    }
    TopLine result;
    // Both vectors hold 13 * 400 = 5200 entries in the same order, so index i is the same pixel in
    // both.
    for (size_t i = 0; i < drawn.size(); ++i) {
        result.differing += drawn[i] != wanted[i] ? 1 : 0;
        result.lit += wanted[i] ? 1 : 0;
    }
    return result;
}

// Asked for 2 or 3 samples, a driver may give more (llvmpipe gives 4): the overlay and SPACE's
// line show what GL reports for the attachment, not what was asked.
TEST(ShownSampleCount, IsWhatGlReportsForTheTargetNotWhatWasAsked) {
    startUpInCurrentContext();
    ASSERT_TRUE(hasFramebufferObjects);
    int cases = 0;
    for (MultisampleKind kind : KINDS) {
        for (int asked : {2, 3}) {
            const std::string what = std::string(nameOf(kind)) + ", " + std::to_string(asked);
            // A count above the driver's most would be refused with 0 and fail the assertion
            // below, so it is passed over.
            if (asked > maxSampleCount(kind)) {
                continue;
            }
            ASSERT_GT(rebuildMultisampleImages(kind, asked), 0) << what;
            ++cases;
            const ColourAttachment colour = colourAttachment();
            ASSERT_EQ(colour.type, expectedType(kind)) << what;
            ASSERT_GE(colour.samples, asked) << what;
            const std::string given = std::to_string(colour.samples);
            if (colour.samples != asked) {
                std::cout << what << ": asked " << asked << ", given " << given << "\n";
            }

            // Set on every round, because the overlay must show a count and the two SPACE presses
            // below must start from on.
            msaaOn = true;
            EXPECT_EQ(shownSampleCount(), colour.samples) << what;
            const std::vector<OverlayLine> lines =
                statusOverlayLines(msaaOn, shownSampleCount(), 0.5f, 400);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].text, "MSAA: " + given) << what;
            // The text was checked as a string above; this checks that the same count reaches the
            // pixels drawn.
            const TopLine top = compareTopLine("MSAA: " + given);
            EXPECT_GT(top.lit, 20) << what;
            EXPECT_EQ(top.differing, 0)
                << what << ": the overlay does not show \"MSAA: " << given << "\"";

            // Created after the note above is printed, so that the recorded text holds only the
            // two lines from SPACE.
            CoutRecorder out;
            onKeyboard(' ', 0, 0);
            // The first press turns MSAA off and prints 0; the second turns it on again and prints
            // the count GL gave.
            onKeyboard(' ', 0, 0);
            EXPECT_EQ(out.text(), "MSAA mode: 0\nMSAA mode: " + given + "\n") << what;
        }
    }
    // Without this a driver that allows neither count would pass with nothing checked; the test is
    // reported as skipped instead.
    if (cases == 0) {
        GTEST_SKIP() << "the driver offers no target asked for 2 or 3 samples";
    }
    releaseGlObjects();
}

}  // namespace
