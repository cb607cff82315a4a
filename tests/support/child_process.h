#pragma once
// Starting other programs from the tests: directly, with no shell between, so that paths with
// spaces or characters a shell would act on reach them as they are.

#include <string>
#include <sys/types.h>
#include <vector>

// What a child process starts with.
struct ChildProcess {
    // A path, or a name without a slash, looked up in PATH.
    std::string executable;
    // The argument vector, argv[0] included; empty runs the program with no words at all.
    std::vector<std::string> argv;
    // The whole environment, "NAME=value" entries (see environmentWith).
    std::vector<std::string> environment;
    // Files that standard output and standard error are written to, created or emptied first;
    // empty: /dev/null. Standard input is /dev/null.
    std::string outputPath;
    std::string errorPath;
    // Descriptors among 0, 1 and 2 left closed in the child, as a shell does with `>&-`.
    std::vector<int> closed;
    // Descriptors of this process that the child inherits (all others close at the exec).
    std::vector<int> inherited;
    // The child is sent SIGTERM when this process ends, however it ends.
    bool endsWithParent = false;
};

// Starts the child; its process id, or -1 when it could not be started (no such program too).
pid_t startChild(const ChildProcess& child);

// Waits up to `seconds` for the child to end. Its exit status, or -1 when it is still running or
// was ended by a signal; once it has ended, `pid` becomes -1.
int waitForChild(pid_t& pid, double seconds);
// Waits for the child to end, however long that takes; its status as waitForChild gives it.
int waitForChild(pid_t& pid);

// This process's environment without the variables named in `removed` and those that `added`
// sets, then the entries of `added` ("NAME=value").
std::vector<std::string> environmentWith(const std::vector<std::string>& added,
                                         const std::vector<std::string>& removed = {});

// What a program that ran to its end did.
struct Finished {
    int status = -1;  // exit status, or -1 when it could not start or died by a signal
    std::string out;
    std::string err;
};

// Runs `executable` with `arguments` after argv[0] and the environment of environmentWith(added),
// to its end.
Finished runToEnd(const std::string& executable, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& added = {});
