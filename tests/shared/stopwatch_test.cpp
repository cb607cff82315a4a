/*
 * Tests the counter functions first, then the Stopwatch against them. The counter must have a
 * fixed frequency, never step back and keep pace with the steady clock across a sleep. The
 * Stopwatch tests compare its tick fields, microsecond fields and readings with values worked out
 * here from the same counter. Each of them makes its own Stopwatch, so no state passes between
 * them, and letTimePass separates readings that must differ.
 */
#include "shared/stopwatch.h"

#include "platform/perf_counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Spins until the counter has visibly moved, so that "later" is never "the same tick".
void letTimePass() {
    LARGE_INTEGER begin{};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&begin);
    // The distance is in ticks, so its length depends on the frequency: at 10,000,000 ticks a
    // second, 1000 ticks last 100 microseconds.
    do {
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - begin.QuadPart < 1000);
}

TEST(PerformanceCounter, HasAFixedFrequencyAndNeverRunsBackwards) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GT(frequency.QuadPart, 0);
    LARGE_INTEGER again{};
    QueryPerformanceFrequency(&again);
    EXPECT_EQ(frequency.QuadPart, again.QuadPart);

    LARGE_INTEGER previous{};
    ASSERT_TRUE(QueryPerformanceCounter(&previous));
    // Neighbouring reads may land on the same tick, so equality passes; the first step back ends
    // the test.
    for (int i = 0; i < 1000; ++i) {
        LARGE_INTEGER current{};
        QueryPerformanceCounter(&current);
        ASSERT_GE(current.QuadPart, previous.QuadPart);
        previous = current;
    }
}

TEST(PerformanceCounter, AgreesWithRealTimeAcrossASleep) {
    // Real time from the standard library's steady clock. The sleep lasts at least its 200 ms, and
    // whatever the load, the counter's readings lie inside the real time measured around them:
    // a tenth either way is room enough for two honest clocks, and none for a wrong frequency.
    using Clock = std::chrono::steady_clock;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    Stopwatch watch;
    LARGE_INTEGER before{};
    LARGE_INTEGER after{};
    // The intervals nest: the steady clock is read first and last, the counter inside it and the
    // watch innermost. The sleep lies inside all three, and outer bounds the other two from above.
    const Clock::time_point outerStart = Clock::now();
    QueryPerformanceCounter(&before);
    watch.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    watch.stop();
    QueryPerformanceCounter(&after);
    const double outer = std::chrono::duration<double>(Clock::now() - outerStart).count();

    const double counted = static_cast<double>(after.QuadPart - before.QuadPart) /
                           static_cast<double>(frequency.QuadPart);
    // Low is 0.18 s. If load stretches outer to 0.25 s, high becomes 0.275 s, so a late wake-up
    // widens the range instead of failing the test.
    const double low = 0.2 * 0.9;
    const double high = outer * 1.1;
    EXPECT_GE(counted, low);
    EXPECT_LE(counted, high);
    EXPECT_GE(watch.elapsedSeconds(), low);
    EXPECT_LE(watch.elapsedSeconds(), high);
    EXPECT_GE(watch.elapsedMilliseconds(), low * 1000);
    EXPECT_LE(watch.elapsedMilliseconds(), high * 1000);
    EXPECT_GE(watch.elapsedMicroseconds(), low * 1000000);
    EXPECT_LE(watch.elapsedMicroseconds(), high * 1000000);
}

TEST(Stopwatch, ConstructionReadsTheFrequencyAndZeroesTheRest) {
    Stopwatch watch;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    EXPECT_EQ(watch.ticksPerSecond, frequency.QuadPart);
    EXPECT_EQ(watch.startTicks, 0);
    EXPECT_EQ(watch.endTicks, 0);
    EXPECT_EQ(watch.isStopped, 0);
    EXPECT_EQ(watch.startMicros, 0.0);
    EXPECT_EQ(watch.endMicros, 0.0);
}

TEST(Stopwatch, NeverStartedReadsTheTimeSinceTheCounterOrigin) {
    Stopwatch watch;
    LARGE_INTEGER before{};
    QueryPerformanceCounter(&before);
    // With no start the start value stays 0, so the reading is the scaled counter itself; the
    // counter read just before gives its lower bound.
    const double micros = watch.elapsedMicroseconds();
    const double beforeMicros = static_cast<double>(before.QuadPart) *
                                (1000000.0 / static_cast<double>(watch.ticksPerSecond));
    EXPECT_GE(micros, beforeMicros);
    EXPECT_GT(micros, 0.0);
    EXPECT_EQ(watch.startMicros, 0.0);
    EXPECT_EQ(watch.endMicros, micros);
}

TEST(Stopwatch, StoppedRepeatsItsReadingAndScalesInDouble) {
    Stopwatch watch;
    watch.start();
    letTimePass();
    watch.stop();
    EXPECT_EQ(watch.isStopped, 1);
    const double first = watch.elapsedMicroseconds();
    EXPECT_GT(first, 0.0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(watch.elapsedMicroseconds(), first);
    }
    // Exact equality relies on the class multiplying by these same constants; dividing by 1000 can
    // round differently in the last bit.
    EXPECT_EQ(watch.elapsedMilliseconds(), first * 0.001);
    EXPECT_EQ(watch.elapsedSeconds(), first * 0.000001);
    EXPECT_EQ(watch.elapsed(), watch.elapsedSeconds());
}

TEST(Stopwatch, ReadingIsTheDifferenceOfTheScaledCounterValues) {
    Stopwatch watch;
    watch.start();
    watch.stop();
    // Each counter value is scaled before the subtraction; scaling the tick difference instead
    // could round differently and break the exact comparison.
    const double k = 1000000.0 / static_cast<double>(watch.ticksPerSecond);
    const double expected =
        static_cast<double>(watch.endTicks) * k - static_cast<double>(watch.startTicks) * k;
    EXPECT_EQ(watch.elapsedMicroseconds(), expected);
    EXPECT_EQ(watch.startMicros, static_cast<double>(watch.startTicks) * k);
}

TEST(Stopwatch, RunningGrowsAndReadingDoesNotStopIt) {
    Stopwatch watch;
    watch.start();
    double previous = watch.elapsedMicroseconds();
    for (int i = 0; i < 3; ++i) {
        letTimePass();
        const double current = watch.elapsedMicroseconds();
        EXPECT_GT(current, previous);
        EXPECT_EQ(watch.isStopped, 0);
        previous = current;
    }
}

TEST(Stopwatch, StartAfterStopMeasuresFromTheNewStart) {
    Stopwatch watch;
    watch.start();
    letTimePass();
    letTimePass();
    watch.stop();
    const std::int64_t oldEnd = watch.endTicks;
    watch.start();
    EXPECT_EQ(watch.isStopped, 0);
    EXPECT_GE(watch.startTicks, oldEnd);
    EXPECT_EQ(watch.endTicks, oldEnd);  // replaced only at the next reading
    const double reading = watch.elapsedMicroseconds();
    EXPECT_GT(watch.endTicks, oldEnd);
    EXPECT_GE(reading, 0.0);
}

TEST(Stopwatch, ZeroFrequencyReadsZero) {
    Stopwatch watch;
    // Overwritten after construction, which read the real frequency. Dividing 1000000.0 by this
    // zero would give infinity, and the readings must be exactly 0 instead.
    watch.ticksPerSecond = 0;
    watch.start();
    EXPECT_EQ(watch.elapsedMicroseconds(), 0.0);
    EXPECT_EQ(watch.elapsedSeconds(), 0.0);
}

}  // namespace
