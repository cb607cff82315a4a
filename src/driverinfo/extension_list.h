#pragma once
// Splitting of a driver's extension text into names, and their order.

#include <string>
#include <vector>

// Appends the names of a space-separated extension text to `names`, in text order. Only the space
// separates: runs of spaces give no empty names, tabs and line breaks stay inside a name.
void appendExtensionNames(const char* text, std::vector<std::string>& names);

// Puts `names` in ascending byte order, each byte taken as unsigned: a name before every longer
// name that begins with it, upper case before lower case. Equal names stay, next to each other.
void sortExtensionNames(std::vector<std::string>& names);
