#pragma once
// The keys and mouse actions the program takes, as --help, the manual page, the README's table
// and the window's key list tell them.

#include <cstddef>

struct Control {
    const char* term;     // the key or mouse action, as the user names it
    const char* meaning;  // what it does, in full
    const char* brief;    // the same in a few words, for the window's key list
};

// In the order they are listed everywhere.
extern const Control CONTROLS[];
extern const std::size_t CONTROL_COUNT;

// The heading the list goes under.
extern const char* const CONTROLS_HEADING;
