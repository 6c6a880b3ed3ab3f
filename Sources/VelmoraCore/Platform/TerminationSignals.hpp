// Catches SIGINT, SIGTERM and SIGHUP (unless the hang-up was ignored, as
// under nohup) for as long as a watch lives, so that a long
// command can stop its work and undo what it began instead of dying half-way
// through a write. The signal handler only writes the signal's number into a
// pipe; a watcher thread reads it and calls `onSignal` outside the signal
// context. The previous handlers come back when the watch goes; only one
// watch may live at a time in a process.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class TerminationSignals {
public:
    // `onSignal` runs on the watcher thread, once per caught signal, with
    // SIGINT, SIGTERM or SIGHUP. Throws std::system_error when the pipe or a handler
    // cannot be set up (nothing is left installed then).
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The first signal caught, if any.
    std::optional<int> caught() const;

    // The exit status a shell reports for a process ended by the signal (128 + number).
    static int exitStatus(int signal) { return 128 + signal; }

private:
    void watch();

    std::function<void(int)> onSignal_;
    FileDescriptor readEnd_;
    FileDescriptor writeEnd_;
    std::atomic<int> first_{0};
    std::jthread watcher_;
};

}  // namespace velmora
