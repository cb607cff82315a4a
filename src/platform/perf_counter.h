#pragma once
// High-resolution counter. On Windows these are the system's own functions; elsewhere the same two
// calls are served by the monotonic clock, counted in nanoseconds.

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>

struct LARGE_INTEGER {
    std::int64_t QuadPart;
};

// Ticks per second of the counter; fixed for the life of the process.
bool QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Current tick count, monotonic, from an origin fixed by the system.
bool QueryPerformanceCounter(LARGE_INTEGER* count);
#endif
