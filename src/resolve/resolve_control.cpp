/*
 * Ties the keys to the shared resolve variables and supplies the taps for the offscreen pass. A
 * press of the resolve key first asks shaderResolveRefusal, which builds the program when it is
 * first needed, and then stores the choice that nextResolve returns. The pass calls
 * resolveByChosenKernel, which draws with the taps cached by chosenResolveTaps. The references
 * handed out point into that cache, so a later call can change what they show.
 */
#include "resolve/resolve_control.h"

#include "driverinfo/capabilities.h"
#include "resolve/resolve_choice.h"
#include "resolve/resolve_program.h"
#include "shared/state.h"

namespace {

// The program failed to build on a driver that offers GLSL 1.50: not tried again.
bool resolveProgramFailed = false;

// What chosenResolveTaps last worked out, and from what.
struct Taps {
    // No chosen kernel equals -1, so the first lookup is bound to work the taps out.
    int kernel = -1;
    double radius = 0.0;
    std::vector<SamplePoint> positions;
    std::vector<ResolveTap> taps;
};
Taps taps;

// Exact comparison is enough, as the cached points are plain copies of the target's values.
bool samePositions(const std::vector<SamplePoint>& points) {
    if (points.size() != msaaTargetSamplePositions.size()) {
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].x != msaaTargetSamplePositions[i].x ||
            points[i].y != msaaTargetSamplePositions[i].y) {
            return false;
        }
    }
    return true;
}

ResolveChoice chosen() {
    return {resolveKernel, resolveRadius};
}

void choose(const ResolveChoice& choice) {
    resolveKernel = choice.kernel;
    resolveRadius = choice.radius;
}

ResolveRefusal shaderResolveRefusal() {
    if (!hasFramebufferObjects) {
        return ResolveRefusal::NoFramebufferObjects;
    }
    if (!msaaTargetUsesTextures) {
        return ResolveRefusal::Renderbuffers;
    }
    if (!hasShaderEntryPoints || !glslAtLeast(1, 50)) {
        return ResolveRefusal::NoGlsl150;
    }
    // The build comes last, so nothing is compiled where an earlier reason already rules the
    // shader out.
    if (resolveProgram == 0 && !resolveProgramFailed) {
        resolveProgram = createResolveProgram(static_cast<int>(msaaSamplePositions().size()));
        resolveProgramFailed = resolveProgram == 0;
    }
    return resolveProgram == 0 ? ResolveRefusal::BuildFailed : ResolveRefusal::None;
}

}  // namespace

void pressResolveKey() {
    resolveLineShown = true;
    const ResolveRefusal refusal = shaderResolveRefusal();
    // Stored for None as well, which clears the note of an earlier refused press.
    resolveRefusal = static_cast<int>(refusal);
    if (refusal == ResolveRefusal::None) {
        choose(nextResolve(chosen()));
    }
}

bool shaderResolveRuns() {
    return shaderResolveRefusal() == ResolveRefusal::None;
}

void pressRadiusKey(bool wider) {
    resolveLineShown = true;
    choose(wider ? widerResolve(chosen()) : narrowerResolve(chosen()));
}

const std::vector<ResolveTap>& chosenResolveTaps() {
    static const std::vector<ResolveTap> none;
    if (!msaaOn || resolveKernel < 0 || resolveProgram == 0) {
        return none;
    }
    // The positions count too: a rebuilt target can place its samples elsewhere while kernel and
    // radius stay the same.
    if (taps.kernel != resolveKernel || taps.radius != resolveRadius ||
        !samePositions(taps.positions)) {
        taps.kernel = resolveKernel;
        taps.radius = resolveRadius;
        taps.positions = msaaSamplePositions();
        taps.taps =
            resolveTaps(taps.positions, static_cast<std::size_t>(resolveKernel), resolveRadius);
    }
    return taps.taps;
}

const std::vector<SamplePoint>& chosenResolvePositions() {
    // Called to bring the cache up to date. When it returns the empty list early, the positions
    // remain those last cached.
    chosenResolveTaps();
    return taps.positions;
}

bool resolveByChosenKernel() {
    const std::vector<ResolveTap>& chosenTaps = chosenResolveTaps();
    if (chosenTaps.empty()) {
        return false;
    }
    return runShaderResolve(resolveProgram, static_cast<int>(taps.positions.size()), chosenTaps);
}

std::string resolveStatusLine() {
    return resolveStatusText(chosen(), msaaOn, static_cast<ResolveRefusal>(resolveRefusal));
}
