#pragma once
// The picture tools (aacube-offscreen-pictures, aacube-lens-picture, aacube-icon,
// aacube-installer-pictures) share one main, in picture_tool_main.cpp: "NAME DIR" on the command
// line, the program's start-up with its render targets in a window of the tool's size, the
// pictures made into DIR, the GL objects released. Each tool defines PICTURE_TOOL.

#include <string>

// How making the pictures ended.
enum class PicturesMade {
    Written,
    NotWritten,  // a file could not be written: main says so, naming DIR
    Failed,      // the tool has said on standard error what went wrong
};

struct PictureTool {
    const char* name;
    int windowWidth;
    int windowHeight;
    // Makes the pictures into `dir`, in the started context.
    PicturesMade (*make)(const std::string& dir);
};

// The tool that the shared main runs.
extern const PictureTool PICTURE_TOOL;
