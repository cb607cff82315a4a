/*
 * Weighs each sample in the 5 by 5 block of pixels around the resolved one and normalises those
 * kept.
 */
#include "resolve/resolve_taps.h"

#include "resolve/resolve_kernels.h"

#include <cmath>

std::vector<ResolveTap> resolveTaps(const std::vector<SamplePoint>& positions, std::size_t kernel,
                                    double radius) {
    std::vector<ResolveTap> taps;
    for (int dy = -RESOLVE_REACH; dy <= RESOLVE_REACH; ++dy) {
        for (int dx = -RESOLVE_REACH; dx <= RESOLVE_REACH; ++dx) {
            for (std::size_t s = 0; s < positions.size(); ++s) {
                // Measured from the resolved pixel's centre: with dx = 1, a sample at 0.75 lies
                // 1.25 to the right.
                const double x = dx + positions[s].x - 0.5;
                const double y = dy + positions[s].y - 0.5;
                const double weight = kernelWeight(kernel, std::sqrt(x * x + y * y), radius);
                // Negative weights are kept.
                if (weight != 0.0) {
                    taps.push_back({dx, dy, static_cast<int>(s), weight});
                }
            }
        }
    }
    normaliseTapWeights(taps);
    return taps;
}
