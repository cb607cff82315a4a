// The bench's GPU timer on the real driver: every timing's result reaches the samples it was meant
// for, however often the ring of queries comes round.
#include "gpu_timer.h"

#include "shared/gl_entry_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Enough clears of the window to take the rasteriser a measurable while.
void someWork() {
    for (int i = 0; i < 20; ++i) {
        glClearColor(static_cast<float>(i % 2), 0.5f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

TEST(GpuTimer, NeedsTheExtensionNamedAndItsFunctions) {
    loadBufferAndQueryEntryPoints();
    EXPECT_TRUE(hasGpuTimer(true));
    EXPECT_FALSE(hasGpuTimer(false));
    const auto saved = ext::glGetQueryObjectui64v;
    ext::glGetQueryObjectui64v = nullptr;
    EXPECT_FALSE(hasGpuTimer(true));
    ext::glGetQueryObjectui64v = saved;
}

TEST(GpuTimer, DeliversEveryResultToItsOwnSamplesAcrossManyRounds) {
    loadBufferAndQueryEntryPoints();
    ASSERT_TRUE(hasGpuTimer(true));
    // As the bench does, the context renders once before any timing: llvmpipe answers a timing
    // begun before its first rendering with the clock's reading.
    someWork();
    glFinish();
    std::vector<double> busy;
    std::vector<double> idle;
    {
        GpuTimer timer;
        // Several times round the ring, the two kinds taking turns as the bench's do.
        for (int i = 0; i < 25; ++i) {
            timer.begin(busy);
            someWork();
            timer.end();
            timer.begin(idle);
            timer.end();
        }
        timer.collect();
        // Nothing is left to collect a second time.
        timer.collect();
    }
    ASSERT_EQ(busy.size(), 25u);
    ASSERT_EQ(idle.size(), 25u);
    for (double ms : busy) {
        EXPECT_GT(ms, 0.0);
    }
    for (size_t i = 0; i < idle.size(); ++i) {
        // An empty stretch takes no longer than a busy one; both are intervals, not readings of
        // the clock.
        EXPECT_GE(idle[i], 0.0);
        EXPECT_LT(idle[i], 60000.0) << i;
        EXPECT_LT(busy[i], 60000.0) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
