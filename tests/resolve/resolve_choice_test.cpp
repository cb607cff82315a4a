// What the resolve keys choose and what the resolve's status line says.
#include "resolve/resolve_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResolveChoice, TheKeyGoesFromTheBlitThroughEveryKernelAtItsDefaultRadiusAndBack) {
    // The texts in the order the key reaches them, starting from the blit: five kernels, then the
    // blit again.
    const char* const lines[] = {"Resolve: box, radius 0.50 px",
                                 "Resolve: tent, radius 1.00 px",
                                 "Resolve: Gaussian, radius 1.00 px",
                                 "Resolve: Blackman-Harris, radius 1.50 px",
                                 "Resolve: Mitchell-Netravali, radius 2.00 px",
                                 "Resolve: blit"};
    ResolveChoice choice;
    EXPECT_EQ(resolveStatusText(choice, true, ResolveRefusal::None), "Resolve: blit");
    for (const char* line : lines) {
        // A radius changed under one kernel does not carry over to the next.
        choice = nextResolve(widerResolve(choice));
        EXPECT_EQ(resolveStatusText(choice, true, ResolveRefusal::None), line);
    }
}

TEST(ResolveChoice, TheRadiusGoesInQuarterPixelsFromHalfAPixelToTwo) {
    ResolveChoice box = nextResolve({});
    // The box already starts at the lower limit, so narrowing leaves it at 0.5.
    EXPECT_EQ(narrowerResolve(box).radius, 0.5);
    // Six steps of 0.25 lead from 0.5 to 2.0, and the seventh stays at the limit. Quarters are
    // exact in binary, so the radii can be compared for equality.
    const double radii[] = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.0};
    for (double radius : radii) {
        box = widerResolve(box);
        EXPECT_EQ(box.radius, radius);
        EXPECT_EQ(box.kernel, 0);
    }
    // Three steps down from 2.0 give 1.25.
    box = narrowerResolve(narrowerResolve(narrowerResolve(box)));
    EXPECT_EQ(resolveStatusText(box, true, ResolveRefusal::None), "Resolve: box, radius 1.25 px");
}

TEST(ResolveChoice, TheBlitHasNoRadiusToChange) {
    // Kernel -1 stands for the blit, and widening must not turn it into a kernel.
    EXPECT_EQ(widerResolve({}).kernel, -1);
    EXPECT_EQ(resolveStatusText(narrowerResolve({}), true, ResolveRefusal::None), "Resolve: blit");
}

TEST(ResolveChoice, TheLineSaysWhenThereIsNothingToResolveAndWhyTheShaderCannotRun) {
    struct Case {
        ResolveChoice choice;
        bool msaaOn;
        ResolveRefusal refusal;
        const char* line;
    };
    // Kernel 2 is the Gaussian, counting from the box at 0. The line begins with the choice
    // itself; MSAA being off or a refusal adds its reason after a dash. Each refusal is paired
    // with the blit and MSAA on, so the rows do not settle which reason would win if both applied.
    const Case cases[] = {
        {{2, 0.75}, true, ResolveRefusal::None, "Resolve: Gaussian, radius 0.75 px"},
        {{2, 0.75},
         false,
         ResolveRefusal::None,
         "Resolve: Gaussian, radius 0.75 px - MSAA off, nothing to resolve"},
        {{}, false, ResolveRefusal::None, "Resolve: blit - MSAA off, nothing to resolve"},
        {{},
         true,
         ResolveRefusal::Renderbuffers,
         "Resolve: blit - the shader resolve needs a target of multisample textures"},
        {{}, true, ResolveRefusal::NoGlsl150, "Resolve: blit - the shader resolve needs GLSL 1.50"},
        {{},
         true,
         ResolveRefusal::NoFramebufferObjects,
         "Resolve: blit - the shader resolve needs framebuffer objects"},
        {{},
         true,
         ResolveRefusal::BuildFailed,
         "Resolve: blit - the shader resolve failed to build on this driver"},
        // A kernel index the table does not have reads as the blit.
        {{99, 1.0}, true, ResolveRefusal::None, "Resolve: blit"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveStatusText(c.choice, c.msaaOn, c.refusal), c.line);
    }
}

}  // namespace
