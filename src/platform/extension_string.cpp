/*
 * Walks the list name by name and compares whole names, without copying.
 */
#include "platform/extension_string.h"

#include <cstring>

bool namesExtension(const char* list, const char* name) {
    if (list == nullptr || name == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* p = list; *p != '\0';) {
        while (*p == ' ') {
            ++p;
        }
        const char* end = p;
        while (*end != '\0' && *end != ' ') {
            ++end;
        }
        // The length test keeps GLX_EXT_swap_control (20 characters) from matching
        // GLX_EXT_swap_control_tear (25).
        if (end != p && static_cast<std::size_t>(end - p) == length &&
            std::strncmp(p, name, length) == 0) {
            return true;
        }
        p = end;
    }
    return false;
}
