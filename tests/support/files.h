#pragma once
// Files the tests read and the scratch files they write.

#include <string>

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

// A new empty file under /tmp named `stem`-XXXXXX; its path, or empty when none could be made.
std::string makeTempFile(const std::string& stem);
