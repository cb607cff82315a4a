#pragma once
// What the current GL offers, read once from the driver's strings after the context exists, so
// that every feature asks the same question the same way: "GL X.Y or extension E", "GLSL X.Y".

#include "driverinfo/driver_info.h"

// major.minor as the GL writes it at the start of its version texts.
struct GlVersion {
    int major = 0;
    int minor = 0;
};

// The desktop GL version at the start of a GL_VERSION text ("4.5 (Compatibility Profile) Mesa
// 22.3.6" is 4.5, "4.6.0 NVIDIA 535.54" is 4.6). False, leaving `version` alone, for null, empty
// or other text, and for OpenGL ES ("OpenGL ES 3.0 Mesa"), which names no desktop version.
bool parseGlVersion(const char* text, GlVersion& version);
// The same for a GL_SHADING_LANGUAGE_VERSION text; the minor number counts as written to two
// digits ("1.5" is 1.50, "4.60 - Build 31" is 4.60). False for GLSL ES and for no number.
bool parseGlslVersion(const char* text, GlVersion& version);
// True when `version` is major.minor or later.
bool versionAtLeast(const GlVersion& version, int major, int minor);

// Records the version texts and extension list of `info` (collected from the current context);
// until it is called, and where a text names no version, every question below answers false but
// for a listed extension.
void readCapabilities(const DriverInfo& info);
// The GL is major.minor or later, or lists `extension` (null asks for the version alone).
bool glAtLeastOr(int major, int minor, const char* extension);
// The shading language is major.minor or later.
bool glslAtLeast(int major, int minor);
