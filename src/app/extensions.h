#pragma once
// The start-up step that looks the extension entry points up.

#include "driverinfo/driver_info.h"
#include "platform/wgl.h"

// For the framebuffer-object, multisample-texture and swap-control families in that order: when
// `info` lists the extension, looks up every entry point of the family with `lookup`, prints the
// family's support line and sets its flag (hasFramebufferObjects, hasMultisampleTextures). A usable
// swap-control family sets the swap interval to 0 before its line is printed; without it, the
// interval is set to 0 silently where the window system's own list offers a swap control. Last,
// silently, the shader entry points, which set hasShaderEntryPoints.
void loadExtensions(const DriverInfo& info, ProcLookup lookup = wglGetProcAddress);
