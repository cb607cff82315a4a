#include "platform/standard_streams.h"

#ifdef _WIN32
// The window system works through handles, not C descriptors: a closed stream there only loses
// what is written to it.
void openClosedStandardStreams() {}
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void openClosedStandardStreams() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open takes the lowest free number, which is this one when the lower ones are open.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}
#endif
