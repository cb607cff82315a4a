#pragma once
// The process's standard descriptors.

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with, say,
// `>&-` would otherwise hand the free number to the next thing it opens (on X11, the display
// connection), and its standard output would then be written into that.
void openClosedStandardStreams();
