/*
 * Gives the Windows build an identifyWindow that returns at once.
 */
#ifdef _WIN32
#include "platform/window_identity.h"

void identifyWindow() {}
#endif
