#pragma once
// Times stretches of GL commands on the GPU with GL_TIME_ELAPSED queries, without waiting for
// them: a result is read only when its query comes round again in a ring of DEPTH, by when the GPU
// has long finished that work.

#include "shared/gl_entry_points.h"

#include <vector>

// True when the driver names GL_ARB_timer_query and its functions were found.
bool hasGpuTimer(bool driverNamesTimerQuery);

class GpuTimer {
  public:
    // Creates the ring's queries. Needs a context and hasGpuTimer.
    GpuTimer();
    // Deletes the queries; results not yet read are lost.
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // Starts timing the commands that follow; the result, in milliseconds, is appended to
    // `samples`, which must live until it is read. One timing runs at a time.
    void begin(std::vector<double>& samples);
    void end();
    // Reads every result still outstanding, waiting for the GPU: once a row is done.
    void collect();

  private:
    static constexpr int DEPTH = 8;
    // Reads the slot's result if it has one to give, waiting for it if the GPU is still on it.
    void read(int slot);

    GLuint queries_[DEPTH] = {};
    std::vector<double>* into_[DEPTH] = {};
    int next_ = 0;
};
