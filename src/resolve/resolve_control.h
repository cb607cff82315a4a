#pragma once
// The resolve the program's keys choose (shared/state.h's resolve variables) and the offscreen
// pass's use of it. Needs the program's start-up and a current context.

#include "resolve/resolve_taps.h"

#include <string>
#include <vector>

// The resolve key: the next resolve in turn (resolve/resolve_choice.h). Where the shader resolve
// cannot run here, the choice stays the blit and the status line says why until the next press.
// Shows the status line from then on. The first choice of a kernel builds the program.
void pressResolveKey();
// Whether the shader resolve runs on this driver with the target as it is built now (building its
// program the first time): what the resolve key asks before it chooses a kernel.
bool shaderResolveRuns();
// The radius keys: a quarter of a pixel wider or narrower; nothing with the blit chosen.
void pressRadiusKey(bool wider);

// The taps the shader resolve runs with: those of the chosen kernel and radius over the target's
// sample positions, worked out again only when one of them changes. Empty with the blit chosen,
// with MSAA off or without the program: what the offscreen pass and the lens's footprint share.
const std::vector<ResolveTap>& chosenResolveTaps();
// The target's sample positions as the taps take them.
const std::vector<SamplePoint>& chosenResolvePositions();

// With a kernel chosen, resolves msaaFramebuffer into renderTexture's level 0 by the shader and
// returns true. False, calling no GL at all, with the blit chosen; false too when the kernel
// gives no taps. The caller then blits.
bool resolveByChosenKernel();

// The resolve's status line as the window shows it.
std::string resolveStatusLine();
