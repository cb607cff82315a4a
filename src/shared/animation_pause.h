#pragma once
// The pause of the model's spin. animationClock keeps running through a pause; the time spent
// paused is taken off its reading, so that the spin goes on from the angle where it stopped.

struct AnimationPause {
    bool paused = false;
    // The clock's reading when the current pause began, seconds.
    double pausedAt = 0.0;
    // The length of all the pauses that have ended, seconds.
    double pausedSeconds = 0.0;
};

// Pauses at the clock's reading `clockSeconds`, or resumes there.
void togglePause(AnimationPause& pause, double clockSeconds);
// The time that drives the spin at the clock's reading `clockSeconds`: the reading less the time
// spent paused, and while paused the time at which the pause began.
double animationSeconds(const AnimationPause& pause, double clockSeconds);
