// One child process started with posix_spawn: an explicit argument vector and
// environment, no shell, standard input from /dev/null or a pipe of ours, and
// a pidfd that names the child for every later signal and wait, so a signal can
// never reach a process that reused the child's id after it was reaped.
//
// Ownership: the child object owns the read ends of its output pipes until a
// reader takes them over (takeStandardOutput/Error), and the write end of its
// input pipe for its whole life.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

// A process environment: variable name to value.
using ProcessEnvironment = std::map<std::string, std::string>;

class ChildProcess {
public:
    enum class Output { discard, pipe };
    enum class Input { null, pipe };

    struct Request {
        std::string executable;          // path of the program file
        std::vector<std::string> args;   // arguments after argv[0]
        ProcessEnvironment environment;  // exactly what the child sees
        std::optional<std::string> workingDirectory;
        Output standardOutput = Output::pipe;
        Output standardError = Output::pipe;
        Input standardInput = Input::null;
    };

    // Starts the child. Throws std::system_error when it cannot be started.
    explicit ChildProcess(const Request& request);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The read end of a piped output stream, handed over to its reader once:
    // invalid for a discarded stream and on a second call.
    FileDescriptor takeStandardOutput() { return std::move(out_); }
    FileDescriptor takeStandardError() { return std::move(err_); }
    int pidFd() const { return pidFd_; }

    // Writes all of `data` to the child's standard input pipe. A child that
    // closed its input (or died) makes this fail with EPIPE, never with
    // SIGPIPE: the signal is blocked on this thread around the write and one
    // it raised is taken. False on any failure, or without an input pipe.
    bool writeInput(std::string_view data);
    // Closes the input pipe, so the child reads end of file. Idempotent.
    void closeInput() { in_ = FileDescriptor(); }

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
    FileDescriptor out_;
    FileDescriptor err_;
    FileDescriptor in_;
    std::optional<int> status_;
};

}  // namespace velmora
