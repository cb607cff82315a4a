#pragma once
// The reconstruction kernels of the shader resolve and of the filtered references: one table,
// each kernel a weight as a function of a sample's distance from the pixel's centre, truncated at
// a radius. Pure functions; no GL.

#include <cstddef>
#include <vector>

// Distance and radius in pixels; the weight before normalising. Zero at and beyond the radius.
using KernelWeight = double (*)(double distance, double radius);

struct ResolveKernel {
    const char* name;      // as the status line and the docs name it
    double defaultRadius;  // pixels; where the kernel starts when it is chosen
    KernelWeight weight;
};

// Box, tent, Gaussian, Blackman-Harris, Mitchell-Netravali (B = C = 1/3), in the order the
// resolve key steps through them.
extern const ResolveKernel RESOLVE_KERNELS[];
extern const std::size_t RESOLVE_KERNEL_COUNT;

// The radii the radius keys step through: 0.5 to 2 pixels in quarter steps.
constexpr double MIN_RESOLVE_RADIUS = 0.5;
constexpr double MAX_RESOLVE_RADIUS = 2.0;
constexpr double RESOLVE_RADIUS_STEP = 0.25;

// Kernel `kernel`'s weight at `distance`; 0 for a kernel index outside the table, a negative
// distance counting as its size.
double kernelWeight(std::size_t kernel, double distance, double radius);

// Each weight divided by their sum, so that they add up to 1. Where the sum is zero (no sample
// within the radius, or lobes that cancel) every weight becomes 0 and false is returned.
bool normaliseWeights(double* weights, std::size_t count);
// The same for the `weight` members of a list of taps; where the sum is zero, false and the list
// is emptied, since no tap then carries a share.
template <typename Tap>
bool normaliseTapWeights(std::vector<Tap>& taps) {
    std::vector<double> weights;
    for (const Tap& tap : taps) {
        weights.push_back(tap.weight);
    }
    if (!normaliseWeights(weights.data(), weights.size())) {
        taps.clear();
        return false;
    }
    for (std::size_t i = 0; i < taps.size(); ++i) {
        taps[i].weight = weights[i];
    }
    return true;
}

// A filtered value in 8-bit levels, clamped to 0..255 and rounded to the nearest level: negative
// lobes can take a sum outside the range.
unsigned char clampedLevel(double level);
