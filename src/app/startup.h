#pragma once
// The program's start-up in its window's context, as main runs it and the tools and GL test
// suites replay it: one sequence, so that a step added to it is added for all of them.

#include "driverinfo/driver_info.h"

// Whether the start-up builds the render targets, and as on which driver.
enum class RenderTargets { Built, NotBuilt };
enum class MultisampleTextures { AsTheDriverHas, Without };

// In order: the fixed-function GL state, renderTexture, the driver's information, the extensions'
// entry points with their support lines, then the render targets where the driver has framebuffer
// objects and `targets` asks for them; with MultisampleTextures::Without, as on a driver that
// lacks multisample textures. Returns the driver information.
DriverInfo startUpInContext(RenderTargets targets = RenderTargets::Built,
                            MultisampleTextures multisample = MultisampleTextures::AsTheDriverHas);
