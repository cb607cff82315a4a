/*
 * Gauges a resolve on plain pixel buffers, by filtering, by error and by edge width. kernelFilter
 * turns a kernel into one list of weighted offsets and applies it to each block of the large
 * image, in bands of rows on several threads. ringMask picks pixels near the outline from the
 * reference's alpha, and ringError hands that mask to imageError. edgeWidth reads each row as a
 * ramp between its two ends. Input that fails the checks comes back as an empty image, an empty
 * mask or -1.
 */
#include "resolve_quality.h"

#include "resolve/resolve_kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <cmath>
#include <vector>

namespace {

// A large pixel, `dx`, `dy` from the first of the block of the pixel filtered, and its weight.
struct LargeTap {
    int dx;
    int dy;
    double weight;
};

// Every block is filtered alike: the taps hold for each.
std::vector<LargeTap> largeTaps(int scale, std::size_t kernel, double radius) {
    // Counted from the block's edges, not its centre, so the square searched holds the whole
    // circle: at scale 2 and radius 1, dx runs from -2 to 3 and x from -1.25 to 1.25 pixels of the
    // result.
    const int reach = static_cast<int>(std::ceil(radius * scale));
    std::vector<LargeTap> taps;
    for (int dy = -reach; dy < scale + reach; ++dy) {
        for (int dx = -reach; dx < scale + reach; ++dx) {
            const double x = (dx + 0.5) / scale - 0.5;
            const double y = (dy + 0.5) / scale - 0.5;
            const double weight = kernelWeight(kernel, std::hypot(x, y), radius);
            // Leaving out weightless taps shortens the inner loop and keeps the taps' bounds
            // tight, so fewer pixels need the clamped path.
            if (weight != 0.0) {
                taps.push_back({dx, dy, weight});
            }
        }
    }
    normaliseTapWeights(taps);
    return taps;
}

double rowLevel(const Image& image, int x, int y) {
    const unsigned char* p = image.at(x, y);
    return (p[0] + p[1] + p[2]) / 3.0;
}

// Where the share `t(x)` first comes to `level`, between pixel centres.
template <typename Share>
double firstReaching(double level, int width, Share t) {
    for (int x = 1; x < width; ++x) {
        // The share at pixel 0 is 0, below either level asked for, so the pixel before the first
        // hit is still under the level and the division is never by zero.
        if (t(x) >= level) {
            const double before = t(x - 1);
            return x - 1 + (level - before) / (t(x) - before);
        }
    }
    return width - 1;
}

}  // namespace

Image kernelFilter(const Image& large, int scale, std::size_t kernel, double radius) {
    if (!isWellFormed(large) || scale < 1 || large.width % scale != 0 ||
        large.height % scale != 0 || kernel >= RESOLVE_KERNEL_COUNT) {
        return {};
    }
    const std::vector<LargeTap> taps = largeTaps(scale, kernel, radius);
    if (taps.empty()) {
        return {};
    }
    // Away from the border every tap lies inside: there each is a fixed step from the block's
    // first pixel, and the sums need no clamping. The taps go in the same order either way, so the
    // sums are the same.
    std::vector<std::ptrdiff_t> steps;
    std::vector<double> weights;
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;
    for (const LargeTap& tap : taps) {
        // In bytes, four to a pixel: with a large image 2048 wide, dy -1 and dx 3 give (-2048 + 3)
        // * 4 = -8180.
        steps.push_back((static_cast<std::ptrdiff_t>(tap.dy) * large.width + tap.dx) * 4);
        weights.push_back(tap.weight);
        left = std::min(left, tap.dx);
        right = std::max(right, tap.dx);
        bottom = std::min(bottom, tap.dy);
        top = std::max(top, tap.dy);
    }
    Image result = filled(large.width / scale, large.height / scale, 0, 0, 0, 0);
    // Each row's pixels are its own: bands of rows are filtered side by side.
    const auto filterRows = [&](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y) {
            for (int x = 0; x < result.width; ++x) {
                double sum[4] = {0, 0, 0, 0};
                const int bx = x * scale;
                const int by = y * scale;
                // The extreme offsets stand for all the taps, so one test a pixel replaces a clamp
                // for each tap.
                if (bx + left >= 0 && bx + right < large.width && by + bottom >= 0 &&
                    by + top < large.height) {
                    // The hot loop of the quality figures: a pixel's four bytes are taken in one
                    // read, and the taps from plain arrays.
                    const unsigned char* block = large.at(bx, by);
                    const std::ptrdiff_t* step = steps.data();
                    const double* weight = weights.data();
                    for (std::size_t i = 0; i < steps.size(); ++i) {
                        unsigned char p[4];
                        std::memcpy(p, block + step[i], sizeof p);
                        for (int c = 0; c < 4; ++c) {
                            sum[c] += weight[i] * p[c];
                        }
                    }
                } else {
                    for (const LargeTap& tap : taps) {
                        const int lx = std::clamp(bx + tap.dx, 0, large.width - 1);
                        const int ly = std::clamp(by + tap.dy, 0, large.height - 1);
                        const unsigned char* p = large.at(lx, ly);
                        for (int c = 0; c < 4; ++c) {
                            sum[c] += tap.weight * p[c];
                        }
                    }
                }
                unsigned char* out = result.at(x, y);
                for (int c = 0; c < 4; ++c) {
                    out[c] = clampedLevel(sum[c]);
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1; the
    // upper bound gives each band at least one row.
    const int bands = static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(result.height)));
    std::vector<std::thread> workers;
    // This thread keeps band 0. Each band ends where the next begins, so no row is missed or done
    // twice: 10 rows in 4 bands split at 2, 5 and 7.
    for (int band = 1; band < bands; ++band) {
        workers.emplace_back(filterRows, result.height * band / bands,
                             result.height * (band + 1) / bands);
    }
    filterRows(0, result.height / bands);
    // The workers use this call's locals by reference, so they must end before it returns.
    for (std::thread& worker : workers) {
        worker.join();
    }
    return result;
}

Mask ringMask(const Image& reference) {
    const Mask edge = edgeMask(reference);
    if (edge.empty()) {
        return {};
    }
    const int w = reference.width;
    const int h = reference.height;
    Mask ring(edge.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Edge pixels have alpha 1 to 254, so this test also keeps the ring and the edge mask
            // apart.
            if (reference.at(x, y)[3] != 255) {
                continue;
            }
            bool nearEdge = false;
            for (int ny = std::max(y - 2, 0); ny <= std::min(y + 2, h - 1) && !nearEdge; ++ny) {
                for (int nx = std::max(x - 2, 0); nx <= std::min(x + 2, w - 1); ++nx) {
                    if (edge[static_cast<std::size_t>(ny) * w + nx] != 0) {
                        nearEdge = true;
                        break;
                    }
                }
            }
            ring[static_cast<std::size_t>(y) * w + x] = nearEdge ? 1 : 0;
        }
    }
    return ring;
}

// imageError sums separately over the mask it is given; with the ring passed in place of the edge
// pixels, its edge sum is the ring's.
ErrorSum ringError(const Image& image, const Image& reference) {
    return imageError(image, reference, ringMask(reference)).edge;
}

double edgeWidth(const Image& image) {
    if (!isWellFormed(image) || image.width < 2) {
        return -1.0;
    }
    double total = 0.0;
    int rows = 0;
    for (int y = 0; y < image.height; ++y) {
        const double first = rowLevel(image, 0, y);
        const double last = rowLevel(image, image.width - 1, y);
        if (std::fabs(last - first) < 64.0) {
            continue;
        }
        // Dividing by the signed difference makes a falling edge run from 0 to 1 like a rising
        // one. Levels 0, 51, 204, 255 give shares 0, 0.2, 0.8, 1: 10% is reached at 0.5, 90% at
        // 2.5, a width of 2.
        const auto share = [&](int x) { return (rowLevel(image, x, y) - first) / (last - first); };
        total += firstReaching(0.9, image.width, share) - firstReaching(0.1, image.width, share);
        ++rows;
    }
    return rows > 0 ? total / rows : -1.0;
}
