/*
 * Starts programs by fork and exec and collects how they end. startChild returns only once the
 * exec has worked or failed, which it learns through a pipe. waitForChild then reaps the child and
 * sets the caller's pid to -1, so a second wait returns at once. runToEnd joins these steps, with
 * the environment from environmentWith and two temporary files to catch the output.
 */
#include "support/child_process.h"

#include "support/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The name part of a "NAME=value" entry.
std::string nameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// The pointers lead into the strings themselves, so words must outlive them unchanged; the closing
// null is the end mark exec needs.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(&word[0]);
    }
    pointers.push_back(nullptr);
    return pointers;
}

int openOutput(const std::string& path) {
    return open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

int statusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

}  // namespace

pid_t startChild(const ChildProcess& child) {
    // Everything the child needs is made before the fork: between fork and exec it only calls
    // what is safe there.
    std::vector<std::string> argvWords = child.argv;
    std::vector<std::string> environmentWords = child.environment;
    std::vector<char*> argv = pointersTo(argvWords);
    std::vector<char*> envp = pointersTo(environmentWords);
    const bool lookUp = child.executable.find('/') == std::string::npos;
    const pid_t parent = getpid();

    // The exec's error number comes back through this pipe; it closes unread when the exec works.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        if (child.endsWithParent) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The parent may have ended before prctl took effect, and then no signal would come; a
            // changed parent id shows that.
            if (getppid() != parent) {
                _exit(127);
            }
        }
        const int in = open("/dev/null", O_RDONLY);
        const int out = openOutput(child.outputPath);
        const int err = openOutput(child.errorPath);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // A descriptor numbered 0 to 2 is itself a standard stream now, and closing it would undo
        // the redirection.
        for (int spare : {in, out, err}) {
            if (spare > 2) {
                close(spare);
            }
        }
        for (int descriptor : child.closed) {
            close(descriptor);
        }
        for (int descriptor : child.inherited) {
            fcntl(descriptor, F_SETFD, 0);
        }
        // execvpe searches the PATH of this process, not the one in child.environment.
        if (lookUp) {
            execvpe(child.executable.c_str(), argv.data(), envp.data());
        } else {
            execve(child.executable.c_str(), argv.data(), envp.data());
        }
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // If the parent kept its own write end open, the read below would never see the end of the
    // pipe.
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return -1;
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // Bytes mean a failed exec, so the child is reaped here; zero bytes mean the pipe closed at
    // the exec.
    if (got > 0) {
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

int waitForChild(pid_t& pid, double seconds) {
    if (pid <= 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The first poll comes before any deadline check, so 0 seconds still polls once. On a timeout
    // pid is kept, which tells a running child from one ended by a signal.
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return statusOf(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

int waitForChild(pid_t& pid) {
    if (pid <= 0) {
        return -1;
    }
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    pid = -1;
    return done > 0 ? statusOf(status) : -1;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& added,
                                         const std::vector<std::string>& removed) {
    // Names in added are dropped from the inherited entries too, so "LANG=C" replaces an inherited
    // LANG rather than joining it.
    std::vector<std::string> names = removed;
    for (const std::string& entry : added) {
        names.push_back(nameOf(entry));
    }
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::find(names.begin(), names.end(), nameOf(*entry)) == names.end()) {
            result.push_back(*entry);
        }
    }
    result.insert(result.end(), added.begin(), added.end());
    return result;
}

Finished runToEnd(const std::string& executable, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& added) {
    Finished run;
    ChildProcess child;
    child.executable = executable;
    child.argv = {executable};
    child.argv.insert(child.argv.end(), arguments.begin(), arguments.end());
    child.environment = environmentWith(added);
    child.outputPath = makeTempFile("aacube-test-out");
    child.errorPath = makeTempFile("aacube-test-err");
    if (!child.outputPath.empty() && !child.errorPath.empty()) {
        // A failed start gives -1, which waitForChild passes on at once. Output goes to files, so
        // the child cannot block on a full pipe while it is waited for.
        pid_t pid = startChild(child);
        run.status = waitForChild(pid);
        run.out = readFile(child.outputPath);
        run.err = readFile(child.errorPath);
    }
    unlink(child.outputPath.c_str());
    unlink(child.errorPath.c_str());
    return run;
}
