/*
 * Turns a LensView into display text and touches no state beyond its arguments. The caption and
 * readout functions build each line in a full and a brief form at once, and fitText later picks
 * one by the glyphs available. Both builders test the view in order, from nothing found to samples
 * read, so a field is used only once the checks before it have passed.
 */
#include "lens/lens_caption.h"

#include <iomanip>
#include <sstream>

namespace {

std::string texelFull(const LensView& view) {
    std::ostringstream text;
    text << (view.pinned ? "Pinned" : "Lens") << ": texel " << view.texelX << ", " << view.texelY
         << " - ";
    return text.str();
}

std::string texelBrief(const LensView& view) {
    std::ostringstream text;
    text << (view.pinned ? "Pinned " : "") << view.texelX << "," << view.texelY << ": ";
    return text.str();
}

std::string bytes(const std::array<int, 4>& rgba) {
    std::ostringstream text;
    text << rgba[0] << " " << rgba[1] << " " << rgba[2] << " " << rgba[3];
    return text.str();
}

}  // namespace

LensText lensCaption(const LensView& view) {
    if (!view.onCube) {
        return {"Lens: point at the cube", "Lens: point at the cube"};
    }
    // Answered before any texel text is built, but after the onCube test: off the cube, the
    // pointing hint wins even without framebuffer objects.
    if (view.samples == LensSamples::NoFramebuffers) {
        return {"Lens: no framebuffer objects; nothing rendered to look at", "Lens: no FBOs"};
    }
    const std::string full = texelFull(view);
    const std::string brief = texelBrief(view);
    std::ostringstream counted;
    counted << view.samplesOnModel << " of " << view.sampleCount;
    std::ostringstream fraction;
    fraction << view.samplesOnModel << "/" << view.sampleCount;
    switch (view.samples) {
        case LensSamples::Read:
            if (view.judge == LensJudge::Depth) {
                return {full + counted.str() + " samples on the model",
                        brief + fraction.str() + " on model"};
            }
            return {full + counted.str() + " samples not the clear colour",
                    brief + fraction.str() + " not clear"};
        case LensSamples::MsaaOff:
            return {full + "MSAA off, 1 sample", brief + "MSAA off"};
        case LensSamples::Renderbuffers:
            return {full + "renderbuffer samples cannot be read; resolved texel only",
                    brief + "resolved only"};
        case LensSamples::NoShaders:
            return {full + "samples need GLSL 1.50; resolved texel only", brief + "no GLSL 1.50"};
        // Already returned above; listed so that the switch names every LensSamples value.
        case LensSamples::NoFramebuffers:
            break;
    }
    return {"", ""};
}

std::vector<LensText> lensReadout(const LensView& view) {
    std::vector<LensText> lines;
    // An empty list, not a blank line, tells the caller there is no value to show.
    if (!view.onCube || !view.resolvedRead) {
        return lines;
    }
    if (view.samples == LensSamples::MsaaOff) {
        lines.push_back({"Value: " + bytes(view.resolved) + " (1 sample)", bytes(view.resolved)});
        return lines;
    }
    // No taps means there is no footprint to describe, so the plain resolved colour stands alone.
    if (view.footprint.taps.empty()) {
        lines.push_back({"Resolved: " + bytes(view.resolved), bytes(view.resolved)});
    } else {
        lines.push_back({footprintFullLine(view.footprint, bytes(view.resolved)),
                         footprintBriefLine(view.footprint, bytes(view.resolved))});
    }
    if (view.samples != LensSamples::Read) {
        return lines;
    }
    const bool byDepth = view.judge == LensJudge::Depth;
    for (size_t i = 0; i < view.pickedSamples.size(); ++i) {
        const LensSample& sample = view.pickedSamples[i];
        std::ostringstream full;
        // std::fixed makes setprecision count decimals instead of significant digits, and each
        // precision holds until the next: a depth of 0.98768 reads 0.9877 here and 0.988 in the
        // brief form.
        full << std::fixed << "Sample " << i << " at " << std::setprecision(3) << sample.x << ", "
             << sample.y << ": " << bytes(sample.rgba) << " depth " << std::setprecision(4)
             << sample.depth << " ";
        std::ostringstream brief;
        brief << std::fixed << "#" << i << " " << bytes(sample.rgba) << " " << std::setprecision(3)
              << sample.depth << " ";
        if (byDepth) {
            full << (sample.onModel ? "on the model" : "background");
            brief << (sample.onModel ? "model" : "bg");
        } else {
            full << (sample.onModel ? "drawn" : "clear colour");
            brief << (sample.onModel ? "drawn" : "clear");
        }
        lines.push_back({full.str(), brief.str()});
    }
    return lines;
}

// Sizes are cast to int so that a negative room compares as negative; as unsigned it would turn
// huge and any text would seem to fit.
std::string fitText(const LensText& text, int room) {
    if (static_cast<int>(text.full.size()) <= room) {
        return text.full;
    }
    if (static_cast<int>(text.brief.size()) <= room) {
        return text.brief;
    }
    // Must precede the cut, where room - 1 would go negative and wrap to a huge length.
    if (room <= 0) {
        return "";
    }
    // The "~" takes one glyph of the room: "12,7: 3/4 on model" in 10 becomes "12,7: 3/4~", and a
    // room of 1 leaves just "~".
    return text.brief.substr(0, static_cast<size_t>(room - 1)) + "~";
}
