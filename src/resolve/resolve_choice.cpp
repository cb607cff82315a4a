/*
 * Steps a resolve choice to the next kernel or radius and words it for display. The stepping
 * functions return a new choice and keep no state, so nothing changes until the caller stores the
 * result.
 */
#include "resolve/resolve_choice.h"

#include "resolve/resolve_kernels.h"

#include <algorithm>
#include <cstdio>

namespace {

ResolveChoice withRadius(const ResolveChoice& choice, double radius) {
    if (choice.kernel < 0) {
        return choice;
    }
    // Clamping turns a press at either end into no change: 2.0 + 0.25 comes back as 2.0.
    return {choice.kernel, std::clamp(radius, MIN_RESOLVE_RADIUS, MAX_RESOLVE_RADIUS)};
}

const char* refusalNote(ResolveRefusal refusal) {
    switch (refusal) {
        case ResolveRefusal::NoFramebufferObjects:
            return " - the shader resolve needs framebuffer objects";
        case ResolveRefusal::Renderbuffers:
            return " - the shader resolve needs a target of multisample textures";
        case ResolveRefusal::NoGlsl150:
            return " - the shader resolve needs GLSL 1.50";
        case ResolveRefusal::BuildFailed:
            return " - the shader resolve failed to build on this driver";
        case ResolveRefusal::None:
            break;
    }
    return "";
}

}  // namespace

ResolveChoice nextResolve(const ResolveChoice& choice) {
    const int next = choice.kernel + 1;
    // From the blit, -1 + 1 gives 0, the first kernel; past the last one the default-built choice
    // is the blit again. A radius set by key does not carry over to the next kernel.
    if (next < 0 || next >= static_cast<int>(RESOLVE_KERNEL_COUNT)) {
        return {};
    }
    return {next, RESOLVE_KERNELS[next].defaultRadius};
}

ResolveChoice widerResolve(const ResolveChoice& choice) {
    return withRadius(choice, choice.radius + RESOLVE_RADIUS_STEP);
}

ResolveChoice narrowerResolve(const ResolveChoice& choice) {
    return withRadius(choice, choice.radius - RESOLVE_RADIUS_STEP);
}

std::string resolveStatusText(const ResolveChoice& choice, bool msaaOn, ResolveRefusal refusal) {
    std::string text = "Resolve: ";
    if (choice.kernel < 0 || choice.kernel >= static_cast<int>(RESOLVE_KERNEL_COUNT)) {
        text += "blit";
    } else {
        char radius[32];
        std::snprintf(radius, sizeof radius, "%.2f", choice.radius);
        text += RESOLVE_KERNELS[choice.kernel].name;
        text += ", radius ";
        text += radius;
        text += " px";
    }
    if (!msaaOn) {
        text += " - MSAA off, nothing to resolve";
    }
    // Both notes can follow each other, since MSAA being off does not suppress the refusal.
    return text + refusalNote(refusal);
}
