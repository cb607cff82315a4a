/*
 * Defines state that the window, input and rendering code share, and puts it back to its start
 * values. Those values are assigned in resetState, not at the definitions, so before it runs the
 * plain globals are zero. It must run before setupWindow, which reads windowWidth and
 * windowHeight.
 */
#include "app/state.h"

int windowWidth;
int windowHeight;
float orbitAngleX;
float orbitAngleY;
float orbitDistance;
float lastMouseX;
float lastMouseY;
bool leftDragging;
bool rightDragging;
int polygonStyle;
bool msaaOn;
int msaaSampleCount;
bool hasFramebufferObjects;
bool hasMultisampleTextures;
GLuint renderTexture;
GLuint msaaFramebuffer;
GLuint resolveFramebuffer;
GLuint msaaColorTexture;
GLuint msaaDepthTexture;
GLuint msaaColorRenderbuffer;
GLuint msaaDepthRenderbuffer;
GLuint resolveDepthRenderbuffer;
bool keyListShown;
float renderToTextureMs;

Stopwatch animationClock;
AnimationPause animationPause;
Stopwatch renderClock;

// Object names are overwritten with 0 without deleting anything, so live objects have to go
// through releaseGlObjects first. animationClock and renderClock are left as they are.
void resetState() {
    windowWidth = 800;
    windowHeight = 800;
    orbitAngleX = 45.0f;
    orbitAngleY = 45.0f;
    orbitDistance = 3.0f;
    lastMouseX = 0.0f;
    lastMouseY = 0.0f;
    leftDragging = false;
    rightDragging = false;
    polygonStyle = 0;
    msaaOn = true;
    msaaSampleCount = 4;
    hasFramebufferObjects = false;
    hasMultisampleTextures = false;
    renderTexture = 0;
    msaaFramebuffer = 0;
    resolveFramebuffer = 0;
    msaaColorTexture = 0;
    msaaDepthTexture = 0;
    msaaColorRenderbuffer = 0;
    msaaDepthRenderbuffer = 0;
    resolveDepthRenderbuffer = 0;
    keyListShown = false;
    renderToTextureMs = 0.0f;
    animationPause = AnimationPause{};
}
