/*
 * Evaluates a kernel by table index and scales raw weights into shares of a pixel. kernelWeight
 * rejects a bad index or radius and drops the distance's sign before it calls through the table,
 * so the kernels can divide by the radius without checking it. Their own heights do not matter,
 * because normaliseWeights divides by the sum afterwards.
 */
#include "resolve/resolve_kernels.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

double box(double distance, double radius) {
    return distance < radius ? 1.0 : 0.0;
}

double tent(double distance, double radius) {
    return distance < radius ? 1.0 - distance / radius : 0.0;
}

// Sigma a third of the radius: the truncation cuts off what lies beyond three sigma.
double gaussian(double distance, double radius) {
    if (distance >= radius) {
        return 0.0;
    }
    const double sigma = radius / 3.0;
    // At two thirds of the radius, which is two sigma, this gives exp(-2), about 0.135.
    return std::exp(-distance * distance / (2.0 * sigma * sigma));
}

// The four-term window spread over -radius..radius, its peak at the centre.
double blackmanHarris(double distance, double radius) {
    if (distance >= radius) {
        return 0.0;
    }
    const double t = PI * distance / radius;
    // At the centre the four terms add up to 1; towards the radius t nears PI and they all but
    // cancel, leaving 0.00006.
    return 0.35875 + 0.48829 * std::cos(t) + 0.14128 * std::cos(2.0 * t) +
           0.01168 * std::cos(3.0 * t);
}

// The cubic's own support of 2 stretched over the radius; negative between 1 and 2.
double mitchellNetravali(double distance, double radius) {
    constexpr double B = 1.0 / 3.0;
    constexpr double C = 1.0 / 3.0;
    const double x = 2.0 * distance / radius;
    if (x >= 2.0) {
        return 0.0;
    }
    if (x < 1.0) {
        // 8/9 at the centre. At x = 1 this piece and the one below both give 1/18, so the curve
        // has no jump there.
        return ((12.0 - 9.0 * B - 6.0 * C) * x * x * x + (-18.0 + 12.0 * B + 6.0 * C) * x * x +
                (6.0 - 2.0 * B)) /
               6.0;
    }
    return ((-B - 6.0 * C) * x * x * x + (6.0 * B + 30.0 * C) * x * x + (-12.0 * B - 48.0 * C) * x +
            (8.0 * B + 24.0 * C)) /
           6.0;
}

}  // namespace

const ResolveKernel RESOLVE_KERNELS[] = {
    {"box", 0.5, box},
    {"tent", 1.0, tent},
    {"Gaussian", 1.0, gaussian},
    {"Blackman-Harris", 1.5, blackmanHarris},
    {"Mitchell-Netravali", 2.0, mitchellNetravali},
};

const std::size_t RESOLVE_KERNEL_COUNT = sizeof RESOLVE_KERNELS / sizeof RESOLVE_KERNELS[0];

double kernelWeight(std::size_t kernel, double distance, double radius) {
    // The negated comparison refuses a NaN radius as well as zero and negative ones.
    if (kernel >= RESOLVE_KERNEL_COUNT || !(radius > 0.0)) {
        return 0.0;
    }
    return RESOLVE_KERNELS[kernel].weight(std::fabs(distance), radius);
}

bool normaliseWeights(double* weights, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += weights[i];
    }
    // Cancelling lobes can leave a tiny rounding remainder instead of zero, and dividing by it
    // would give huge weights.
    const bool usable = std::fabs(sum) > 1e-12;
    for (std::size_t i = 0; i < count; ++i) {
        weights[i] = usable ? weights[i] / sum : 0.0;
    }
    return usable;
}

unsigned char clampedLevel(double level) {
    // NaN fails this comparison too and becomes 0.
    if (!(level > 0.0)) {
        return 0;
    }
    if (level >= 255.0) {
        return 255;
    }
    return static_cast<unsigned char>(std::lround(level));
}
