#pragma once
// Keyboard and mouse: ESC quits, SPACE toggles MSAA, d/D cycles filled, wireframe and point
// drawing, p/P pauses and resumes the spin, l/L shows and hides the lens, h/H and F1 show and
// hide the key list; the left button orbits the camera and the right button moves it nearer or
// farther.

void onKeyboard(unsigned char key, int x, int y);
// Function and arrow keys, as freeglut reports them apart from the others: only F1 does something.
void onSpecialKey(int key, int x, int y);
void onMouseButton(int button, int state, int x, int y);
// Called while at least one button is held.
void onMouseMotion(int x, int y);
// Called while the pointer moves with no button held: records where it is, for the lens.
void onPassiveMotion(int x, int y);
