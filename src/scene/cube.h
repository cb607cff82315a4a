#pragma once
// The cube that shows the offscreen image: edge 2, centred on the origin, the whole of
// renderTexture on each face, upright and unmirrored seen from outside.

// Draws the cube in immediate mode with renderTexture bound, white, one flat normal per face.
// Leaves texture 0 bound.
void drawTexturedCube();
