/*
 * Checks the lens's wording without any GL: a LensView is filled in by hand, lensCaption() and
 * lensReadout() turn it into text, and fitText() picks what fits a given width. Each text has a
 * full and a brief form, and the tests compare both. Small helpers build the views, so that a case
 * states only what matters to it. The judge decides whether samples are described as on the model
 * or merely as differing from the clear colour.
 */
#include "lens/lens_caption.h"

#include <gtest/gtest.h>

namespace {

// Fields not set here keep LensView's defaults. Cases that name no judge expect the "on the model"
// wording, so they depend on the default judge giving it.
LensView onTexel(LensSamples samples, int count = 0, int onModel = 0) {
    LensView view;
    view.onCube = true;
    view.texelX = 131;
    view.texelY = 87;
    view.samples = samples;
    view.sampleCount = count;
    view.samplesOnModel = onModel;
    return view;
}

// Takes the view by value and returns the changed copy, so it can wrap onTexel() inside the table
// of cases.
LensView judgedBy(LensView view, LensJudge judge, bool pinned = false) {
    view.judge = judge;
    view.pinned = pinned;
    return view;
}

TEST(LensCaption, SaysWhatThePickedTexelHoldsOrWhyItCannotTell) {
    const struct {
        LensView view;
        const char* full;
        const char* brief;
    } cases[] = {
        {onTexel(LensSamples::Read, 4, 2), "Lens: texel 131, 87 - 2 of 4 samples on the model",
         "131,87: 2/4 on model"},
        {onTexel(LensSamples::Read, 4, 0), "Lens: texel 131, 87 - 0 of 4 samples on the model",
         "131,87: 0/4 on model"},
        {onTexel(LensSamples::Read, 8, 8), "Lens: texel 131, 87 - 8 of 8 samples on the model",
         "131,87: 8/8 on model"},
        // Without depth, what the colours say and no more.
        {judgedBy(onTexel(LensSamples::Read, 4, 3), LensJudge::Colour),
         "Lens: texel 131, 87 - 3 of 4 samples not the clear colour", "131,87: 3/4 not clear"},
        {judgedBy(onTexel(LensSamples::Read, 4, 3), LensJudge::Depth, true),
         "Pinned: texel 131, 87 - 3 of 4 samples on the model", "Pinned 131,87: 3/4 on model"},
        {onTexel(LensSamples::MsaaOff, 1), "Lens: texel 131, 87 - MSAA off, 1 sample",
         "131,87: MSAA off"},
        {onTexel(LensSamples::Renderbuffers),
         "Lens: texel 131, 87 - renderbuffer samples cannot be read; resolved texel only",
         "131,87: resolved only"},
        {onTexel(LensSamples::NoShaders),
         "Lens: texel 131, 87 - samples need GLSL 1.50; resolved texel only",
         "131,87: no GLSL 1.50"},
        {onTexel(LensSamples::NoFramebuffers),
         "Lens: no framebuffer objects; nothing rendered to look at", "Lens: no FBOs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lensCaption(c.view).full, c.full);
        EXPECT_EQ(lensCaption(c.view).brief, c.brief);
    }
    // Off the cube the pointer is asked for first, whatever the samples.
    for (LensSamples samples : {LensSamples::Read, LensSamples::MsaaOff, LensSamples::Renderbuffers,
                                LensSamples::NoShaders, LensSamples::NoFramebuffers}) {
        // The counts are filled in on purpose: valid samples must not win over the pointer being
        // off the cube, and the readout must stay empty too.
        LensView view = onTexel(samples, 4, 3);
        view.onCube = false;
        EXPECT_EQ(lensCaption(view).full, "Lens: point at the cube");
        EXPECT_EQ(lensCaption(view).brief, "Lens: point at the cube");
        EXPECT_TRUE(lensReadout(view).empty());
    }
}

LensSample sample(float x, float y, std::array<int, 4> rgba, float depth, bool onModel) {
    LensSample s;
    s.x = x;
    s.y = y;
    s.rgba = rgba;
    s.depth = depth;
    s.onModel = onModel;
    return s;
}

TEST(LensReadout, GivesTheResolvedColourAndEachSampleExactly) {
    LensView view = onTexel(LensSamples::Read, 2, 1);
    // The resolved colour is marked as read separately from the samples, since some paths have
    // only the one.
    view.resolvedRead = true;
    view.resolved = {255, 128, 128, 255};
    view.pickedSamples = {sample(0.375f, 0.125f, {255, 0, 0, 255}, 0.5f, true),
                          sample(0.875f, 0.375f, {255, 255, 255, 255}, 1.0f, false)};
    const std::vector<LensText> filled = lensReadout(view);
    // One line for the resolved colour and one for each of the two samples. The assertion stops
    // the test before the indexing below could run past a shorter list.
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0].full, "Resolved: 255 128 128 255");
    EXPECT_EQ(filled[0].brief, "255 128 128 255");
    // The full form gives depth to four decimals and the brief one to three, so 0.5 reads 0.5000
    // and 0.500.
    EXPECT_EQ(filled[1].full, "Sample 0 at 0.375, 0.125: 255 0 0 255 depth 0.5000 on the model");
    EXPECT_EQ(filled[1].brief, "#0 255 0 0 255 0.500 model");
    EXPECT_EQ(filled[2].full, "Sample 1 at 0.875, 0.375: 255 255 255 255 depth 1.0000 background");
    EXPECT_EQ(filled[2].brief, "#1 255 255 255 255 1.000 bg");

    // Only the judge changes. The numbers must stay the same while the closing words turn from
    // model and background to drawn and clear colour.
    view.judge = LensJudge::Colour;
    const std::vector<LensText> lines = lensReadout(view);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].full, "Sample 0 at 0.375, 0.125: 255 0 0 255 depth 0.5000 drawn");
    EXPECT_EQ(lines[1].brief, "#0 255 0 0 255 0.500 drawn");
    EXPECT_EQ(lines[2].full, "Sample 1 at 0.875, 0.375: 255 255 255 255 depth 1.0000 clear colour");
    EXPECT_EQ(lines[2].brief, "#1 255 255 255 255 1.000 clear");

    // MSAA off: the one value; the other paths the resolved colour alone.
    LensView off = onTexel(LensSamples::MsaaOff, 1);
    off.resolvedRead = true;
    off.resolved = {12, 34, 56, 255};
    ASSERT_EQ(lensReadout(off).size(), 1u);
    EXPECT_EQ(lensReadout(off)[0].full, "Value: 12 34 56 255 (1 sample)");
    EXPECT_EQ(lensReadout(off)[0].brief, "12 34 56 255");
    // Neither path has samples to list, so the readout is a single line even though the texel
    // itself is known.
    for (LensSamples samples : {LensSamples::Renderbuffers, LensSamples::NoShaders}) {
        LensView resolvedOnly = onTexel(samples);
        resolvedOnly.resolvedRead = true;
        resolvedOnly.resolved = {12, 34, 56, 255};
        ASSERT_EQ(lensReadout(resolvedOnly).size(), 1u);
        EXPECT_EQ(lensReadout(resolvedOnly)[0].full, "Resolved: 12 34 56 255");
    }
    // Nothing read, nothing said.
    EXPECT_TRUE(lensReadout(onTexel(LensSamples::NoFramebuffers)).empty());
}

// The full text is 40 characters and the brief one 16, so the cases sit on both sides of each
// limit. At 39 the brief form takes over; at 15 it is cut to its first 14 characters plus a tilde,
// which counts towards the room. With room for one character only the tilde is left, and with none
// the result is empty.
TEST(LensText, FitsTheFullFormElseTheBriefElseTheBriefCut) {
    const LensText text{"Lens: texel 131, 87 - MSAA off, 1 sample", "131,87: MSAA off"};
    const struct {
        int room;
        const char* shown;
    } cases[] = {
        {100, "Lens: texel 131, 87 - MSAA off, 1 sample"},
        {40, "Lens: texel 131, 87 - MSAA off, 1 sample"},
        {39, "131,87: MSAA off"},
        {16, "131,87: MSAA off"},
        {15, "131,87: MSAA o~"},
        {2, "1~"},
        {1, "~"},
        {0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitText(text, c.room), c.shown) << c.room;
    }
}

}  // namespace
