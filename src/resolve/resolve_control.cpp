#include "resolve/resolve_control.h"

#include "driverinfo/capabilities.h"
#include "resolve/resolve_choice.h"
#include "resolve/resolve_program.h"
#include "shared/state.h"

namespace {

// The program failed to build on a driver that offers GLSL 1.50: not tried again.
bool resolveProgramFailed = false;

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

bool resolveByChosenKernel() {
    if (resolveKernel < 0 || resolveProgram == 0) {
        return false;
    }
    const std::vector<SamplePoint> positions = msaaSamplePositions();
    return runShaderResolve(
        resolveProgram, static_cast<int>(positions.size()),
        resolveTaps(positions, static_cast<std::size_t>(resolveKernel), resolveRadius));
}

std::string resolveStatusLine() {
    return resolveStatusText(chosen(), msaaOn, static_cast<ResolveRefusal>(resolveRefusal));
}
