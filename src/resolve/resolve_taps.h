#pragma once
// The samples a resolved pixel is made of under a kernel: which neighbour's which sample, and with
// what weight. Every pixel's samples lie alike within it, so one list serves every pixel. Pure.

#include <cstddef>
#include <vector>

// Where a sample lies within its pixel: 0 to 1 from the pixel's lower-left corner, as GL reports
// GL_SAMPLE_POSITION.
struct SamplePoint {
    double x;
    double y;
};

// Sample `sample` of the pixel `dx`, `dy` pixels from the one resolved, and its weight.
struct ResolveTap {
    int dx;
    int dy;
    int sample;
    double weight;
};

// The neighbours as far as a radius of 2 pixels reaches: 2 on each side.
constexpr int RESOLVE_REACH = 2;
// The most taps a pixel of `samples` samples can have.
constexpr int maxResolveTaps(int samples) {
    return (2 * RESOLVE_REACH + 1) * (2 * RESOLVE_REACH + 1) * samples;
}

// Every sample of the pixel and its neighbours within `radius` of the pixel's centre whose weight
// under kernel `kernel` is not zero, weighted by the kernel at its distance and normalised to a
// sum of 1; rows from the bottom, columns from the left, samples in order. Empty when no sample
// has a weight or the weights cancel.
std::vector<ResolveTap> resolveTaps(const std::vector<SamplePoint>& positions, std::size_t kernel,
                                    double radius);
