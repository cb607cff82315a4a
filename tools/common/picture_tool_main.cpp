#include "picture_tool.h"

#include "app/render_targets.h"
#include "gl_startup.h"

#include <iostream>

// Exit status 2 for a bad command line, 1 when the start-up or the pictures fail.
int main(int argc, char** argv) {
    const PictureTool& tool = PICTURE_TOOL;
    if (argc != 2) {
        std::cerr << "usage: " << tool.name << " DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    if (!startUpWithRenderTargets(tool.name, tool.windowWidth, tool.windowHeight)) {
        return 1;
    }
    const PicturesMade made = tool.make(dir);
    releaseGlObjects();
    if (made == PicturesMade::NotWritten) {
        std::cerr << tool.name << ": cannot write into " << dir << "\n";
    }
    return made == PicturesMade::Written ? 0 : 1;
}
