/*
 * Reads whole files into strings and creates uniquely named scratch files for the tests.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string makeTempFile(const std::string& stem) {
    const std::string pattern = "/tmp/" + stem + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        return "";
    }
    close(fd);
    return buffer.data();
}
