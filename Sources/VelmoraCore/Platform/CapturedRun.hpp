// One child process run to its end or its time-out, with both output streams
// drained while it runs and kept up to a limit each. A child still running at
// the time-out is stopped (SIGTERM, then SIGKILL after a grace).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/ChildProcess.hpp"

namespace velmora {

struct CapturedOutput {
    int32_t status = 0;  // -1 when the time-out struck
    std::string stdout;  // UTF-8, invalid sequences replaced
    std::string stderr;
    bool timedOut = false;

    bool operator==(const CapturedOutput&) const = default;
};

struct CaptureLimits {
    size_t stdoutBytes = 4 * 1024 * 1024;
    size_t stderrBytes = 1024 * 1024;
    double stopGrace = 1.0;  // seconds between SIGTERM and SIGKILL
    double drainWait = 1.0;  // seconds to wait for the streams to end
};

// Nothing when the child could not be started. The request's output streams
// are piped whatever it says.
std::optional<CapturedOutput> runCaptured(ChildProcess::Request request, double timeout,
                                          const CaptureLimits& limits = {});

}  // namespace velmora
