/*
 * Reports success without looking at the program name or command line.
 */
#include "platform/display_check.h"

bool displayOpens(const char*, int, char**) {
    return true;
}
