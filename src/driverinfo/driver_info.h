#pragma once
// What the current OpenGL driver reports about itself.

#include "platform/wgl.h"

#include <cstdint>
#include <string>
#include <vector>

class DriverInfo {
  public:
    // Fills the record from the current GL context. With a device context, the window system's
    // extension names are added to the GL ones. Extension names are appended, never cleared.
    void collect(HDC deviceContext);
    // True when some extension name equals `name` exactly.
    bool hasExtension(const std::string& name) const;
    // Writes the report to standard output.
    void print() const;

    std::string vendor;
    std::string renderer;
    std::string version;
    std::string shadingLanguageVersion;
    // Sorted by collect; may hold a name twice when the driver lists it twice.
    std::vector<std::string> extensions;
    std::int32_t redBits = 0;
    std::int32_t greenBits = 0;
    std::int32_t blueBits = 0;
    std::int32_t alphaBits = 0;
    std::int32_t depthBits = 0;
    std::int32_t stencilBits = 0;
    std::int32_t maxTextureSize = 0;
    std::int32_t maxLights = 0;
    std::int32_t maxAttribStackDepth = 0;
    std::int32_t maxModelviewStackDepth = 0;
    std::int32_t maxProjectionStackDepth = 0;
    std::int32_t maxClipPlanes = 0;
    std::int32_t maxTextureStackDepth = 0;
};

// The shading-language version to record: the driver's text, or for an old driver that names none
// but lists "GL_ARB_shading_language_100", "1.0.51".
std::string shadingLanguageVersionOf(const std::string& reported,
                                     const std::vector<std::string>& extensions);
