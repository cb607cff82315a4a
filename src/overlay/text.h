#pragma once
// A line of bitmap text in one flat colour, unaffected by lighting and texturing.

// At raster position (x, y); under the overlays' projection that is a window pixel from the
// bottom-left corner. Leaves lighting, colour and raster position as they were, and 2D texturing
// enabled. Bytes 0x80 and above draw nothing.
void drawText2D(const char* text, int x, int y, const float* color, void* font);
// At a point of the current 3D coordinate system; the same state rules, texturing included.
void drawText3D(const char* text, const float* position, const float* color, void* font);
