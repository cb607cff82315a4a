#pragma once
// One frame: the model into the offscreen target, resolved into renderTexture, then the cube with
// that texture and the overlays in the window.

// The model's three rotations, degrees.
struct SpinAngles {
    float aboutX;
    float aboutY;
    float aboutZ;
};

// Ten degrees a second about Y, half that about X, 0.7 of it about Z. The motion repeats every
// 360 seconds, so the time is taken modulo 360 first: a single-precision angle would otherwise
// lose the frame-to-frame steps after a day or so.
SpinAngles spinAngles(double elapsedSeconds);

// What the offscreen pass draws under the model's rotations: drawModel, which sends the mesh
// from client arrays. Measurements put another route to the same picture in its place.
extern void (*drawOffscreenModel)();

// What ends a frame: the buffer swap. Tests put a reading of the finished picture in its place.
extern void (*presentFrame)();

// The offscreen viewport and projection, and the offscreen camera 6 units back.
void useOffscreenCamera();
// The model under its rotations, turning about the middle of its height.
void drawSpinningModel(const SpinAngles& angles);
// Renders the model into msaaFramebuffer and resolves it (MSAA on) or straight into
// resolveFramebuffer (MSAA off), rebuilds renderTexture's mipmaps and binds the window's
// framebuffer. Needs the framebuffer-object entry points.
void renderOffscreenPass(const SpinAngles& angles);
// The resolve: msaaFramebuffer's colour averaged into resolveFramebuffer, that is renderTexture,
// by a blit. Leaves them bound for reading and drawing.
void resolveMultisampleImage();
// What onDisplay runs as its offscreen pass: renderOffscreenPass. Measurements wrap it.
extern void (*offscreenPass)(const SpinAngles& angles);

// The display callback.
void onDisplay();
