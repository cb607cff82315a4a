#pragma once
// The two squares beside the lens's panel: which way the window's right and up run in the panel,
// and the sample pattern of a pixel with each sample's index at the place the driver gives it.

#include "lens/lens_layout.h"
#include "lens/lens_orientation.h"

#include <optional>
#include <string>
#include <vector>

// A label of the legend: its text and baseline origin in window pixels.
struct LensLabel {
    std::string text;
    int x;
    int y;
};

// The legend's labels in the square of `side` pixels at (left, bottom): sample i's index
// centred on its place (positions: x and y by turns, 0 to 1 from the pixel's bottom-left
// corner), the pixel drawn inset by LENS_LEGEND_INSET so that the labels stay in the square.
constexpr int LENS_LEGEND_INSET = 7;
std::vector<LensLabel> lensLegendLabels(const std::vector<float>& positions, int left, int bottom,
                                        int side);

// Both squares over black, in window pixels with flat colours: the legend of `positions` (none
// when it is empty) and the window's right ("R") and up ("U") as arrows from the square's middle
// (none without `axes`). Leaves 2D texturing off and the current colour changed.
void drawLensSideBoxes(const LensSideBoxes& boxes, const std::optional<LensAxes>& axes,
                       const std::vector<float>& positions);
