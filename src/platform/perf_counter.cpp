/*
 * Builds the counter on clock_gettime outside Windows; a null pointer or a failed clock read
 * returns false and writes nothing.
 */
#include "platform/perf_counter.h"

#ifndef _WIN32
#include <ctime>

namespace {
constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
}

bool QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (frequency == nullptr) {
        return false;
    }
    frequency->QuadPart = NANOSECONDS_PER_SECOND;
    return true;
}

bool QueryPerformanceCounter(LARGE_INTEGER* count) {
    timespec now{};
    if (count == nullptr || clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        return false;
    }
    // Widened before multiplying, so a narrower time_t cannot overflow.
    count->QuadPart = static_cast<std::int64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + now.tv_nsec;
    return true;
}
#endif
