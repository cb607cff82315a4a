#pragma once
// Interval timer over the high-resolution counter; readings in double precision.

#include <cstdint>

class Stopwatch {
  public:
    // Reads the counter frequency; does not start.
    Stopwatch();

    // Begins a new interval now.
    void start();
    // Ends the interval now; later readings repeat it.
    void stop();

    // Length of the interval in microseconds. A running stopwatch measures up to now; one never
    // started measures from the counter's origin. A zero counter frequency reads 0.
    double elapsedMicroseconds();
    double elapsedMilliseconds();
    double elapsedSeconds();
    // Same as elapsedSeconds.
    double elapsed();

    // Start and end of the last reading, in microseconds of counter time.
    double startMicros;
    double endMicros;
    // 1 after stop, 0 while running or never started.
    std::int32_t isStopped;
    std::int64_t ticksPerSecond;
    std::int64_t startTicks;
    std::int64_t endTicks;
};
