#pragma once
// The window, the fixed-function GL state and the callbacks that need nothing beyond the shared
// state.

// freeglut initialisation, the 800 x 800 window titled with argv[0] ("aacube" when the command
// line is empty), and the callbacks. Leaves in argc and argv the words freeglut did not take.
void setupWindow(int& argc, char** argv);
// Fixed-function state; ends with setupLighting.
void setupGlState();
// Light 0: directional from (-1, 1, 1), fixed relative to the viewer.
void setupLighting();
// The 256 x 256 RGBA8 mipmapped texture that receives the offscreen image.
void createRenderTexture();

void onIdle();
void onReshape(int width, int height);

// Window viewport, 60-degree perspective with the window's aspect, identity model-view. A zero
// height counts as 1 for the aspect.
void usePerspectiveProjection();
// Window viewport, one unit per pixel from the bottom-left corner, identity model-view.
void useOrthoProjection();
// Model-view looking from the eye point at the target point with +Y up.
void aimCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
// Timer callback that fires again after `value` milliseconds; offered, not registered.
void onTimer(unsigned int value);
