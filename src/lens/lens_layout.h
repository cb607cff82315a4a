#pragma once
// Where the lens stands in the window and how many texels it shows: pure functions of the
// window's size.

// The texels the panel can show across, fewest first; the picked one in the middle.
constexpr int LENS_SPANS[] = {5, 7, 11, 15};
constexpr int LENS_SPAN_COUNT = 4;
// From the window's right and bottom edges to the panel.
constexpr int LENS_MARGIN = 8;
// The black backdrop's reach beyond the panel's texels.
constexpr int LENS_BACKDROP = 4;

// The next span from `span`: fewer texels (zooming in) or more, staying at the ends.
int nextLensSpan(int span, bool zoomIn);

// Window pixels from the bottom-left corner, as the overlays count them.
struct LensLayout {
    int cell;       // a texel's side in pixels
    int panelLeft;  // the panel's texels; span x cell pixels square
    int panelBottom;
    int panelSide;
    int textRight;   // where the caption's and the readout's lines end
    int captionY;    // the caption's baseline; the readout's lines go on above it
    int lineHeight;  // baseline to baseline
    int textRoom;    // glyphs a line may have
};

// The panel in the bottom-right corner, at most two fifths of the window's smaller side and
// below the top 3 lines (the status lines, the frame rate, "Paused"), lifted above the 2 hint lines
// at the bottom left where it would reach over them; the caption and `readoutLines` lines of the
// readout stacked above it, ending at its right edge, each at most textRoom glyphs so that none
// leaves the window.
LensLayout lensLayout(int windowWidth, int windowHeight, int span, int readoutLines);

// The two squares left of the panel, side by side with their bottoms at the panel's backdrop's:
// the window's axes (lensAxes) nearer the panel, the legend of the sample pattern beyond it.
// Window pixels from the bottom-left corner; side 0 where the window has no room for squares of
// LENS_SIDE_BOX_LEAST pixels.
struct LensSideBoxes {
    int side;
    int bottom;
    int axesLeft;
    int legendLeft;
};

// At most LENS_SIDE_BOX_MOST pixels a side and no taller than the panel's backdrop; lifted
// above the 2 hint lines at the bottom left where they would reach over them, and narrowed to
// keep LENS_MARGIN from the window's left edge.
constexpr int LENS_SIDE_BOX_MOST = 96;
constexpr int LENS_SIDE_BOX_LEAST = 32;
LensSideBoxes lensSideBoxes(const LensLayout& layout);
