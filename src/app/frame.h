#pragma once
// The display callback: one frame.

void onDisplay();
