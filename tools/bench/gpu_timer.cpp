/*
 * Times GL commands through a ring of elapsed-time queries. begin and end bracket one timing and
 * move the ring on, and the result later goes to the vector that begin was given.
 */
#include "gpu_timer.h"

using namespace ext;

bool hasGpuTimer(bool driverNamesTimerQuery) {
    return driverNamesTimerQuery && glGenQueries != nullptr && glDeleteQueries != nullptr &&
           glBeginQuery != nullptr && glEndQuery != nullptr && glGetQueryObjectui64v != nullptr;
}

GpuTimer::GpuTimer() {
    glGenQueries(DEPTH, queries_);
}

GpuTimer::~GpuTimer() {
    glDeleteQueries(DEPTH, queries_);
}

void GpuTimer::begin(std::vector<double>& samples) {
    // The slot's previous timing began DEPTH timings ago; this waits only when the GPU is that
    // far behind.
    read(next_);
    into_[next_] = &samples;
    glBeginQuery(GL_TIME_ELAPSED, queries_[next_]);
}

void GpuTimer::end() {
    glEndQuery(GL_TIME_ELAPSED);
    next_ = (next_ + 1) % DEPTH;
}

void GpuTimer::collect() {
    for (int slot = 0; slot < DEPTH; ++slot) {
        read(slot);
    }
}

void GpuTimer::read(int slot) {
    if (into_[slot] == nullptr) {
        return;
    }
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(queries_[slot], GL_QUERY_RESULT, &nanoseconds);
    // Nanoseconds to milliseconds: 2500000 becomes 2.5.
    into_[slot]->push_back(static_cast<double>(nanoseconds) / 1.0e6);
    // Marks the slot as read, so that a begin after collect does not append the same result twice.
    into_[slot] = nullptr;
}
