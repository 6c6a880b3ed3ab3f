/*
 * Starts the child with both streams piped, hands the read ends to collectors, and waits for the
 * exit or the time-out. The order matters: a child that overran is stopped first, then the
 * collectors are closed and their bytes decoded, and the child is reaped last.
 */
#include "Platform/CapturedRun.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "Platform/PipeCollector.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds boundedMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return std::chrono::milliseconds(0);
    // Anything beyond a year is as good as no limit, and keeps the sum finite.
    seconds = std::min(seconds, 365.0 * 86400.0);
    // Rounds up, so a tiny positive time such as 0.0002 seconds becomes 1 ms and not 0.
    return std::chrono::milliseconds(static_cast<int64_t>(std::ceil(seconds * 1000.0)));
}

}  // namespace

std::optional<CapturedOutput> runCaptured(ChildProcess::Request request, double timeout,
                                          const CaptureLimits& limits) {
    request.standardOutput = ChildProcess::Output::pipe;
    request.standardError = ChildProcess::Output::pipe;
    std::optional<ChildProcess> child;
    try {
        child.emplace(request);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    PipeCollector out(child->takeStandardOutput(), limits.stdoutBytes);
    PipeCollector err(child->takeStandardError(), limits.stderrBytes);

    CapturedOutput output;
    if (!child->waitForExit(boundedMilliseconds(timeout))) {
        output.timedOut = true;
        ChildProcess::stop(*child, std::chrono::duration<double>(limits.stopGrace));
    }
    // One deadline serves both streams, so draining them takes one drainWait in total, not one
    // each.
    const auto drainDeadline = Clock::now() + boundedMilliseconds(limits.drainWait);
    out.close(drainDeadline);
    err.close(drainDeadline);
    output.stdout = decodeUTF8Replacing(out.data());
    output.stderr = decodeUTF8Replacing(err.data());
    // A child that survived even SIGKILL is not waited for: the destructor
    // kills and reaps it.
    const bool exited = child->waitForExit(std::chrono::milliseconds(0));
    // Called only after an exit was seen, because reap would block on a child that still runs.
    const int status = exited ? child->reap() : -1;
    output.status = output.timedOut ? -1 : status;
    return output;
}

}  // namespace velmora
