/*
 * Formats the stored record as text and sends it to standard output in one piece. It makes no GL
 * call, so it works without a context, and a record that was never collected prints empty texts
 * and zeros.
 */
#include "driverinfo/driver_info.h"

#include <iostream>
#include <sstream>

void DriverInfo::print() const {
    // Built in a stream of its own, so number formatting set on std::cout, such as hexadecimal,
    // doesn't change the figures.
    std::stringstream report;
    report << "\n"
           << "OpenGL Driver Info\n"
           << "==================\n"
           << "Vendor: " << vendor << "\n"
           << "Version: " << version << "\n"
           << "GLSL Version: " << shadingLanguageVersion << "\n"
           << "Renderer: " << renderer << "\n"
           << "\n"
           << "Color Bits(R,G,B,A): (" << redBits << ", " << greenBits << ", " << blueBits << ", "
           << alphaBits << ")\n"
           << "Depth Bits: " << depthBits << "\n"
           << "Stencil Bits: " << stencilBits << "\n"
           << "\n"
           << "Max Texture Size: " << maxTextureSize << "x" << maxTextureSize << "\n"
           << "Max Lights: " << maxLights << "\n"
           << "Max Clip Planes: " << maxClipPlanes << "\n"
           << "Max Modelview Matrix Stacks: " << maxModelviewStackDepth << "\n"
           << "Max Projection Matrix Stacks: " << maxProjectionStackDepth << "\n"
           << "Max Attribute Stacks: " << maxAttribStackDepth << "\n"
           << "Max Texture Stacks: " << maxTextureStackDepth << "\n"
           << "\n"
           << "Total Number of Extensions: " << extensions.size() << "\n"
           << "==============================\n";
    // One line a name in stored order, duplicates included, so the lines add up to the total
    // above.
    for (const std::string& name : extensions) {
        report << name << "\n";
    }
    report << "======================================================================\n";
    // endl adds an empty line after the closing rule and flushes.
    std::cout << report.str() << std::endl;
}
