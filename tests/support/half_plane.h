#pragma once
// A half-plane every sample of which is known, drawn into the multisample target for the tests
// that check what the resolve and the lens make of its samples. Its edge is x = 90.125 + 60.25
// (y + 50) / 356 in target pixels, black to its left over white; its ends lie on the rasteriser's
// 1/256 grid and no sample at an eighth of a pixel falls on it, so each sample is black or white
// as halfPlaneBlackAt says. At the middle of row 127 it crosses texel 120.

#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/gl.h>

inline bool halfPlaneBlackAt(double x, double y) {
    return x < 90.125 + 60.25 * (y + 50.0) / 356.0;
}

// Into msaaFramebuffer, cleared white at depth 1, the half-plane black at depth 0.5, as the
// offscreen pass draws a filled model. Leaves the GL's state as it found it, framebuffer 0 bound.
inline void drawBlackHalfPlane() {
    ext::glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    glViewport(0, 0, RENDER_TARGET_WIDTH, RENDER_TARGET_HEIGHT);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT |
                 GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, RENDER_TARGET_WIDTH, 0, RENDER_TARGET_HEIGHT, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(-50.0f, -50.0f);
    glVertex2f(90.125f, -50.0f);
    glVertex2f(150.375f, 306.0f);
    glVertex2f(-50.0f, 306.0f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
