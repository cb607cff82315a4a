/*
 * Splits extension texts into names and sorts them; a null text adds nothing.
 */
#include "driverinfo/extension_list.h"

#include <algorithm>

void appendExtensionNames(const char* text, std::vector<std::string>& names) {
    if (text == nullptr) {
        return;
    }
    const std::string copy(text);
    std::string::size_type begin = copy.find_first_not_of(' ');
    while (begin != std::string::npos) {
        const std::string::size_type end = copy.find(' ', begin);
        // For the last name `end` is npos: substr cuts the oversized length at the text's end, and
        // the next search returns npos, ending the loop.
        names.push_back(copy.substr(begin, end - begin));
        begin = copy.find_first_not_of(' ', end);
    }
}

void sortExtensionNames(std::vector<std::string>& names) {
    // std::string compares through char_traits<char>, which takes every byte as unsigned.
    std::sort(names.begin(), names.end());
}
