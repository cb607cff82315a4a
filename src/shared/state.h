#pragma once
// Process-wide state shared by the start-up steps, the callbacks and the drawing code.

#include "shared/animation_pause.h"
#include "shared/stopwatch.h"

#include <GL/gl.h>

#include <vector>

// Size of renderTexture, of every offscreen attachment, of the offscreen viewport and of the
// resolve rectangle.
constexpr int RENDER_TARGET_WIDTH = 256;
constexpr int RENDER_TARGET_HEIGHT = 256;

// Window client size, pixels.
extern int windowWidth;
extern int windowHeight;
// Orbit camera of the window pass: degrees about X and Y, distance from the cube's centre.
extern float orbitAngleX;
extern float orbitAngleY;
extern float orbitDistance;
// Pointer position at the last button or drag event, window pixels from the top-left corner.
extern float lastMouseX;
extern float lastMouseY;
extern bool leftDragging;
extern bool rightDragging;
// Pointer position at the last motion or button event, with or without a button held, window
// pixels from the top-left corner; -1, -1 before the first.
extern int pointerX;
extern int pointerY;
// 0 filled, 1 lines, 2 points.
extern int polygonStyle;
// The offscreen pass draws into the multisample framebuffer and resolves it.
extern bool msaaOn;
// The samples a pixel asked of the multisample target; the driver may give more.
extern int msaaSampleCount;
// Every entry point of the family was found.
extern bool hasFramebufferObjects;
// The driver has multisample textures: every entry point of their family was found.
extern bool hasMultisampleTextures;
// The multisample target that was built: made of multisample textures (else of renderbuffers),
// and the samples a pixel its colour attachment has as GL reports them; 0 before it is built.
extern bool msaaTargetUsesTextures;
extern int msaaTargetSampleCount;
// Where the built target's samples lie in a pixel, 0 to 1 each way from its bottom-left corner,
// in sample order, as GL reports them; empty before it is built or where the driver cannot say
// (no multisample-texture family, whose glGetMultisamplefv asks).
struct SamplePosition {
    float x;
    float y;
};
extern std::vector<SamplePosition> msaaTargetSamplePositions;
// Every shader entry point was found (whether GLSL 1.50 is there is the lens's own question).
extern bool hasShaderEntryPoints;
// Every sample-shading entry point was found (whether the GL offers them is the shading's own
// question).
extern bool hasSampleShadingEntryPoints;
// How the multisample pass shades the model, a ShadingMode (shading/shading_mode.h); 0, at the
// pixel centre, until s is pressed.
extern int shadingMode;
// The shading's status line is drawn: s has been pressed.
extern bool shadingLineShown;
// The mode the last press of s passed over because the driver cannot run it, or -1.
extern int shadingPassedOver;
// It was passed over because its program did not build (else: the GL lacks what it needs).
extern bool shadingPassedOverUnbuilt;
// The GLSL model's programs, made the first time their mode is chosen; 0 before or when they
// cannot be made.
extern GLuint shadingDriverCentroidProgram;
extern GLuint shadingTrueCentroidProgram;
// The lens is shown over the window's picture.
extern bool lensShown;
// The texels across the lens's panel, one of LENS_SPANS (lens/lens_layout.h): 11 at first.
extern int lensSpan;
// The lens keeps to this texel, whatever the pointer and the camera do.
extern bool lensPinned;
extern int lensPinnedTexelX;
extern int lensPinnedTexelY;
extern int lensPinnedFace;  // the face of CUBE_FACES it was pinned on

// GL object names; 0 means no object.
extern GLuint renderTexture;
extern GLuint msaaFramebuffer;
extern GLuint resolveFramebuffer;
extern GLuint msaaColorTexture;
extern GLuint msaaDepthTexture;
extern GLuint msaaColorRenderbuffer;
extern GLuint msaaDepthRenderbuffer;
extern GLuint resolveDepthRenderbuffer;
// The lens's, made the first time it is shown: its readout and marks programs, and the
// framebuffer with its float colour renderbuffer that the samples are read back through.
extern GLuint lensProgram;
extern GLuint lensMarksProgram;
extern GLuint lensReadoutFramebuffer;
extern GLuint lensReadoutRenderbuffer;

// The offscreen pass's resolve: -1 for the blit (the default), else an index into the resolve
// kernel table (resolve/resolve_kernels.h), with its radius in pixels.
extern int resolveKernel;
extern double resolveRadius;
// The resolve's status line is drawn: from the first press of a resolve key on.
extern bool resolveLineShown;
// Why the last press of the resolve key passed over the shader resolve, as a ResolveRefusal
// (resolve/resolve_choice.h); 0 when it did not.
extern int resolveRefusal;
// The shader resolve's program, made the first time it is chosen; 0 before or when it failed.
extern GLuint resolveProgram;

// The window shows the list of keys and mouse actions.
extern bool keyListShown;

// Duration of the last offscreen pass, milliseconds.
extern float renderToTextureMs;

// Started once before the event loop and never stopped; drives the model's spin.
extern Stopwatch animationClock;
// The spin's pauses, taken off animationClock's reading.
extern AnimationPause animationPause;
// Started and stopped around every offscreen pass.
extern Stopwatch renderClock;

// The samples a pixel that the overlay, SPACE's line and the lens show: the built target's, or
// with none built the count asked for.
int shownSampleCount();

// Gives every variable above (but the stopwatches) its initial value: no pause, no key list.
void resetState();
