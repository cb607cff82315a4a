#pragma once
// Keyboard and mouse: ESC quits, SPACE toggles MSAA, d/D cycles filled, wireframe and point
// drawing, p/P pauses and resumes the spin; the left button orbits the camera and the right button
// moves it nearer or farther.

void onKeyboard(unsigned char key, int x, int y);
void onMouseButton(int button, int state, int x, int y);
// Called while at least one button is held.
void onMouseMotion(int x, int y);
