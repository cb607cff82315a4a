#include "overlay/text.h"

#include <GL/glut.h>

namespace {

template <typename PlaceRaster>
void drawFlatText(const char* text, const float* color, void* font, PlaceRaster placeRaster) {
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // The raster position takes its colour from the current colour when it is set.
    glColor4fv(color);
    placeRaster();
    for (const char* c = text; *c != '\0'; ++c) {
        // freeglut rejects the negative codes of bytes 0x80 and above: they draw nothing.
        glutBitmapCharacter(font, static_cast<signed char>(*c));
    }
    // Texturing is not in the saved groups; the scene expects it on.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glPopAttrib();
}

}  // namespace

void drawText2D(const char* text, int x, int y, const float* color, void* font) {
    drawFlatText(text, color, font, [x, y] { glRasterPos2i(x, y); });
}

void drawText3D(const char* text, const float* position, const float* color, void* font) {
    drawFlatText(text, color, font, [position] { glRasterPos3fv(position); });
}
