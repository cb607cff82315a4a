/*
 * Holds the wording of the key and mouse help as one constant table, with its length and its
 * heading. Code that lists the controls walks CONTROLS from 0 up to CONTROL_COUNT, since the table
 * has no end marker. Each entry gives the term, the full meaning and the brief text in that order.
 * A long meaning is written as adjacent literals that the compiler joins, so each piece carries
 * its own space at the join, and a comma lost before the brief text would run the two together and
 * leave the brief null.
 */
#include "shared/controls.h"

// The keys of app/input.cpp and the mouse actions of the orbit camera. The README's "Using it"
// table and the manual page say the same; tests/app/controls_agree_test.cpp holds the three
// together.
const Control CONTROLS[] = {
    {"SPACE",
     "switch the offscreen pass between MSAA (4 samples, resolved by a blit) and single-sample "
     "rendering; prints \"MSAA mode: 4\" or \"MSAA mode: 0\"",
     "MSAA on or off"},
    {"d or D",
     "cycle filled, wireframe and point drawing (wireframe and points also turn depth testing "
     "and back-face culling off)",
     "filled, wireframe or points"},
    {"p or P",
     "pause the spin where it stands, or resume it from the same angle; everything else goes on "
     "while it is paused",
     "pause or resume the spin"},
    {"l or L",
     "show or hide the lens: the texels of the offscreen image around the pointer (11 across at "
     "first), magnified in the bottom-right corner, each with its samples drawn where they fall, "
     "and the values of the texel under the pointer; it follows the pointer",
     "lens on the samples under the pointer"},
    {"+, - or =", "show fewer texels across the lens (+ or =; 15, 11, 7 or 5) or more (-)",
     "lens zoom in or out"},
    {"k, K or middle button",
     "pin the lens on the texel under the pointer, so that the pointer can move away and the "
     "camera orbit while it keeps that texel; the same again unpins it",
     "pin or unpin the lens"},
    {"s or S",
     "cycle how the multisample pass shades the model: at the pixel centre (fixed function, the "
     "default), at every sample (sample shading), a GLSL model with its colour centroid-qualified "
     "as the driver evaluates it, and at the true centroid of the covered samples; a status line "
     "names the mode, and a mode the driver cannot run is passed over with a note saying why",
     "how the samples are shaded"},
    {"r or R",
     "cycle the resolve of the multisample image: the blit, then a shader resolve with each "
     "kernel in turn (box, tent, Gaussian, Blackman-Harris, Mitchell-Netravali) at its own "
     "radius; a status line names it, or says why the shader resolve cannot run here",
     "blit or kernel resolve"},
    {"[ and ]", "narrow or widen the shader resolve's kernel by a quarter pixel, 0.5 to 2 pixels",
     "kernel radius"},
    {"h, H or F1", "show or hide the list of these keys and mouse actions in the window",
     "show or hide this list"},
    {"left button drag",
     "orbit the camera: across turns it about the vertical axis, up and down about the "
     "horizontal one, a degree a pixel",
     "orbit the camera"},
    {"right button drag",
     "move the camera nearer (drag down) or farther (drag up), 0.2 units a pixel",
     "camera nearer or farther"},
    {"ESC", "quit (exit status 0); closing the window does the same", "quit"},
};

// Worked out here because the header declares the array without a size, and sizeof needs the
// complete type. It follows the table by itself: the 13 entries above give 13. Constants at
// namespace scope are private to their source unless declared extern first, so it is the header's
// declarations that let others link to these.
const std::size_t CONTROL_COUNT = sizeof CONTROLS / sizeof CONTROLS[0];

// The second const fixes the pointer as well as the text, and has to match the header's
// declaration.
const char* const CONTROLS_HEADING = "Keys and mouse";
