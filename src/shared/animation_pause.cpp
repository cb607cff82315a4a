/*
 * Keeps the spin's time still during a pause by subtracting the paused stretches from the clock's
 * reading.
 */
#include "shared/animation_pause.h"

void togglePause(AnimationPause& pause, double clockSeconds) {
    if (pause.paused) {
        pause.pausedSeconds += clockSeconds - pause.pausedAt;
    } else {
        pause.pausedAt = clockSeconds;
    }
    pause.paused = !pause.paused;
}

// Paused at 10 and resumed at 14, it gives 10 throughout the pause and 11 at the reading 15.
double animationSeconds(const AnimationPause& pause, double clockSeconds) {
    return (pause.paused ? pause.pausedAt : clockSeconds) - pause.pausedSeconds;
}
