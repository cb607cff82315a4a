/*
 * Holds the shared variables and gives them their starting values. Being globals, they are zero
 * until resetState runs, so it has to come before code that counts on a default such as the 800 by
 * 800 window. The capability flags and object names it clears are then filled in by the steps that
 * find or build those things.
 */
#include "shared/state.h"

int windowWidth;
int windowHeight;
float orbitAngleX;
float orbitAngleY;
float orbitDistance;
float lastMouseX;
float lastMouseY;
int pointerX;
int pointerY;
bool leftDragging;
bool rightDragging;
int polygonStyle;
bool msaaOn;
int msaaSampleCount;
bool hasFramebufferObjects;
bool hasMultisampleTextures;
bool msaaTargetUsesTextures;
int msaaTargetSampleCount;
bool hasShaderEntryPoints;
bool lensShown;
int lensSpan;
bool lensPinned;
int lensPinnedTexelX;
int lensPinnedTexelY;
GLuint renderTexture;
GLuint msaaFramebuffer;
GLuint resolveFramebuffer;
GLuint msaaColorTexture;
GLuint msaaDepthTexture;
GLuint msaaColorRenderbuffer;
GLuint msaaDepthRenderbuffer;
GLuint resolveDepthRenderbuffer;
bool keyListShown;
GLuint lensProgram;
GLuint lensReadoutFramebuffer;
GLuint lensReadoutRenderbuffer;
float renderToTextureMs;

Stopwatch animationClock;
AnimationPause animationPause;
Stopwatch renderClock;

// Makes no GL call: it sets object names to 0 without deleting the objects, so live ones have to
// be deleted before it runs. The stopwatches are left as they are.
void resetState() {
    windowWidth = 800;
    windowHeight = 800;
    orbitAngleX = 45.0f;
    orbitAngleY = 45.0f;
    orbitDistance = 3.0f;
    lastMouseX = 0.0f;
    lastMouseY = 0.0f;
    // -1 lies outside the window, so it can't be taken for a real pointer position.
    pointerX = -1;
    pointerY = -1;
    leftDragging = false;
    rightDragging = false;
    polygonStyle = 0;
    msaaOn = true;
    msaaSampleCount = 4;
    hasFramebufferObjects = false;
    hasMultisampleTextures = false;
    msaaTargetUsesTextures = false;
    msaaTargetSampleCount = 0;
    hasShaderEntryPoints = false;
    lensShown = false;
    lensSpan = 11;
    lensPinned = false;
    lensPinnedTexelX = 0;
    lensPinnedTexelY = 0;
    renderTexture = 0;
    msaaFramebuffer = 0;
    resolveFramebuffer = 0;
    msaaColorTexture = 0;
    msaaDepthTexture = 0;
    msaaColorRenderbuffer = 0;
    msaaDepthRenderbuffer = 0;
    resolveDepthRenderbuffer = 0;
    keyListShown = false;
    lensProgram = 0;
    lensReadoutFramebuffer = 0;
    lensReadoutRenderbuffer = 0;
    renderToTextureMs = 0.0f;
    animationPause = AnimationPause{};
}

// With 4 samples asked for and a target built with 8, this gives 8; before a target is built it
// gives 4.
int shownSampleCount() {
    return msaaTargetSampleCount > 0 ? msaaTargetSampleCount : msaaSampleCount;
}
