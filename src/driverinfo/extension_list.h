#pragma once
// Splitting of a driver's extension text into names.

#include <string>
#include <vector>

// Appends the names of a space-separated extension text to `names`, in text order. Only the space
// separates: runs of spaces give no empty names, tabs and line breaks stay inside a name.
void appendExtensionNames(const char* text, std::vector<std::string>& names);
