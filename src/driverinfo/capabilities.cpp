/*
 * Turns the driver's version texts into numbers once and answers feature questions from the stored
 * copy. readCapabilities fills the file's variables, and glAtLeastOr and glslAtLeast only read
 * them, without a GL call. Each version has a known flag beside it, since a failed parse leaves
 * the earlier numbers in place.
 */
#include "driverinfo/capabilities.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

bool knownGl = false;
GlVersion gl;
bool knownGlsl = false;
GlVersion glsl;
std::vector<std::string> extensions;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "M.N..." at the start of `text`; `twoDigitMinor` reads "1.5" as 1.50, as GLSL's numbers go.
bool parseLeadingVersion(const char* text, bool twoDigitMinor, GlVersion& version) {
    if (text == nullptr || !isDigit(text[0])) {
        return false;
    }
    // Parsed into a local, so a text that fails halfway leaves the caller's version untouched.
    GlVersion parsed;
    const char* c = text;
    // Stopping once the number reaches 1000 keeps it from overflowing. In "12345.0" the loop stops
    // at 1234, and the test for the dot then rejects the text.
    for (; isDigit(*c) && parsed.major < 1000; ++c) {
        parsed.major = parsed.major * 10 + (*c - '0');
    }
    if (*c != '.' || !isDigit(c[1])) {
        return false;
    }
    ++c;
    if (twoDigitMinor) {
        // "4.60" gives 60 and "1.5" gives 50, while "1.0.51" gives 0 because a dot follows the
        // first digit.
        parsed.minor = (c[0] - '0') * 10 + (isDigit(c[1]) ? c[1] - '0' : 0);
    } else {
        for (; isDigit(*c) && parsed.minor < 1000; ++c) {
            parsed.minor = parsed.minor * 10 + (*c - '0');
        }
    }
    version = parsed;
    return true;
}

}  // namespace

bool parseGlVersion(const char* text, GlVersion& version) {
    return parseLeadingVersion(text, false, version);
}

bool parseGlslVersion(const char* text, GlVersion& version) {
    return parseLeadingVersion(text, true, version);
}

bool versionAtLeast(const GlVersion& version, int major, int minor) {
    return version.major > major || (version.major == major && version.minor >= minor);
}

void readCapabilities(const DriverInfo& info) {
    knownGl = parseGlVersion(info.version.c_str(), gl);
    knownGlsl = parseGlslVersion(info.shadingLanguageVersion.c_str(), glsl);
    extensions = info.extensions;
}

bool glAtLeastOr(int major, int minor, const char* extension) {
    if (knownGl && versionAtLeast(gl, major, minor)) {
        return true;
    }
    if (extension == nullptr) {
        return false;
    }
    // Reached also when the version is unknown or too old, so a listed extension is enough by
    // itself.
    for (const std::string& name : extensions) {
        if (name == extension) {
            return true;
        }
    }
    return false;
}

bool glslAtLeast(int major, int minor) {
    return knownGlsl && versionAtLeast(glsl, major, minor);
}
