/*
 * Runs the GL start-up steps in dependency order: renderTexture exists before createRenderTargets
 * attaches it, and the multisample-texture flag is overridden after loadExtensions but before the
 * targets are built.
 */
#include "app/startup.h"

#include "app/extensions.h"
#include "app/render_targets.h"
#include "app/window.h"
#include "shared/state.h"

DriverInfo startUpInContext(RenderTargets targets, MultisampleTextures multisample) {
    setupGlState();
    createRenderTexture();

    DriverInfo info;
    info.collect(nullptr);

    loadExtensions(info);
    if (multisample == MultisampleTextures::Without) {
        hasMultisampleTextures = false;
    }
    if (targets == RenderTargets::Built && hasFramebufferObjects) {
        createRenderTargets();
    }
    return info;
}
