// One child process started with posix_spawn: an explicit argument vector and
// environment, no shell, standard input from /dev/null, and a pidfd that names
// the child for every later signal and wait, so a signal can never reach a
// process that reused the child's id after it was reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// A process environment: variable name to value.
using ProcessEnvironment = std::map<std::string, std::string>;

class ChildProcess {
public:
    enum class Output { discard, pipe };

    struct Request {
        std::string executable;          // path of the program file
        std::vector<std::string> args;   // arguments after argv[0]
        ProcessEnvironment environment;  // exactly what the child sees
        std::optional<std::string> workingDirectory;
        Output standardOutput = Output::pipe;
        Output standardError = Output::pipe;
    };

    // Starts the child. Throws std::system_error when it cannot be started.
    explicit ChildProcess(const Request& request);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Read ends of the pipes, or -1 for a discarded stream.
    int stdoutFd() const { return outFd_; }
    int stderrFd() const { return errFd_; }
    int pidFd() const { return pidFd_; }

    // Sends a signal through the pidfd; does nothing once the child was reaped.
    void signal(int signalNumber);
    // Waits until the child has exited (not yet reaped) or the time is up.
    bool waitForExit(std::chrono::milliseconds timeout);
    // Reaps the exited child and returns its status: the exit code, or the
    // number of the signal that ended it. Blocks until the child exits.
    int reap();
    bool reaped() const { return status_.has_value(); }

    // Ends a child that still runs: SIGTERM, up to `grace` for it to exit,
    // then SIGKILL and up to `grace` again. Returns whether it has exited; a
    // child that already exited is left alone.
    static bool stop(ChildProcess& child, std::chrono::duration<double> grace);

    // The environment of the current process as a map.
    static ProcessEnvironment currentEnvironment();
    // True when the path is a regular file the current user may execute.
    static bool isExecutableFile(const std::string& path);

private:
    pid_t pid_ = -1;
    int pidFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::optional<int> status_;
};

}  // namespace velmora
