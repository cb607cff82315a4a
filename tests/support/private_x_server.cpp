#include "support/private_x_server.h"

#include "support/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class XServer {
  public:
    XServer() {
        // Xvfb writes the number of the display it found free to this pipe once it accepts
        // clients, as aacube_start_xvfb in scripts/common.sh has it do.
        int numberPipe[2];
        if (pipe2(numberPipe, O_CLOEXEC) != 0) {
            return;
        }
        ChildProcess server;
        server.executable = "Xvfb";
        // -noreset: by default the server resets when its last client leaves.
        server.argv = {"Xvfb",      "-displayfd", std::to_string(numberPipe[1]),
                       "-screen",   "0",          "1280x1024x24",
                       "-nolisten", "tcp",        "-noreset"};
        server.environment = environmentWith({});
        server.inherited = {numberPipe[1]};
        server.endsWithParent = true;
        pid_ = startChild(server);
        close(numberPipe[1]);
        std::string number;
        char c = 0;
        ssize_t got = 0;
        while ((got = read(numberPipe[0], &c, 1)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0 && c == '\n') {
                break;
            }
            if (got > 0) {
                number += c;
            }
        }
        close(numberPipe[0]);
        if (pid_ > 0 && !number.empty()) {
            display_ = ":" + number;
        }
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitForChild(pid_);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

bool usePrivateXServer() {
    static const XServer server;
    return !server.display().empty() && setenv("DISPLAY", server.display().c_str(), 1) == 0;
}
