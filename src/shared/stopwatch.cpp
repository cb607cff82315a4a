/*
 * Stores raw performance-counter ticks in start and stop, and turns them into time only when a
 * reading is asked for. The readings in milliseconds and seconds scale the result of
 * elapsedMicroseconds. Reading a running stopwatch moves endTicks but leaves startTicks alone, so
 * it can be read repeatedly while the interval grows.
 */
#include "shared/stopwatch.h"

#include "platform/perf_counter.h"

namespace {

std::int64_t readFrequency() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

std::int64_t readCounter() {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

}  // namespace

Stopwatch::Stopwatch()
    : startMicros(0.0),
      endMicros(0.0),
      isStopped(0),
      ticksPerSecond(readFrequency()),
      startTicks(0),
      endTicks(0) {}

void Stopwatch::start() {
    isStopped = 0;
    startTicks = readCounter();
}

void Stopwatch::stop() {
    isStopped = 1;
    endTicks = readCounter();
}

double Stopwatch::elapsedMicroseconds() {
    if (isStopped == 0) {
        endTicks = readCounter();
    }
    // Without a usable frequency there is no time scale; read 0 rather than divide by zero.
    const double microsPerTick =
        ticksPerSecond > 0 ? 1000000.0 / static_cast<double>(ticksPerSecond) : 0.0;
    // At 10,000,000 ticks a second one tick is 0.1 microseconds, so 25,000 ticks apart reads as
    // 2500.
    startMicros = static_cast<double>(startTicks) * microsPerTick;
    endMicros = static_cast<double>(endTicks) * microsPerTick;
    return endMicros - startMicros;
}

double Stopwatch::elapsedMilliseconds() {
    return elapsedMicroseconds() * 0.001;
}

double Stopwatch::elapsedSeconds() {
    return elapsedMicroseconds() * 0.000001;
}

double Stopwatch::elapsed() {
    return elapsedSeconds();
}
