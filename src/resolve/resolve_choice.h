#pragma once
// Which resolve the offscreen pass uses and what its status line says: pure functions of the
// choice, behind the resolve key and the radius keys.

#include <string>

// The blit, or the shader resolve with a kernel of the table at a radius.
struct ResolveChoice {
    int kernel = -1;      // -1 for the blit, else an index into RESOLVE_KERNELS
    double radius = 0.0;  // pixels; meaningful with a kernel only
};

// The blit, then each kernel in table order at its default radius, then the blit again.
ResolveChoice nextResolve(const ResolveChoice& choice);
// A quarter of a pixel more or less, within 0.5 to 2; the blit stays as it is.
ResolveChoice widerResolve(const ResolveChoice& choice);
ResolveChoice narrowerResolve(const ResolveChoice& choice);

// Why the shader resolve cannot run here; None when it can.
enum class ResolveRefusal { None, NoFramebufferObjects, Renderbuffers, NoGlsl150, BuildFailed };

// "Resolve: blit", "Resolve: Gaussian, radius 0.75 px"; with MSAA off " - MSAA off, nothing to
// resolve" follows, and a refusal's note follows as " - " and why.
std::string resolveStatusText(const ResolveChoice& choice, bool msaaOn, ResolveRefusal refusal);
