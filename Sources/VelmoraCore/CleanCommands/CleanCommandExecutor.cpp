/*
 * Runs one tool as a child process under a deadline and returns its exit status with the captured
 * text. The child starts first, collectors then take over its pipes, and after the exit the status
 * is reaped and the text decoded. A failed start or a passed deadline is thrown as a
 * CleanCommandExecutorError, while a non-zero status is returned for the caller to judge.
 */
#include "CleanCommands/CleanCommandExecutor.hpp"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

#include "Platform/PipeCollector.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGrace = std::chrono::seconds(2);
constexpr size_t kKeptOutput = 1 << 20;

}  // namespace

CleanCommandExecutor::ToolRun CleanCommandExecutor::run(const std::string& executable,
                                                        const std::vector<std::string>& args,
                                                        const ProcessEnvironment& environment, double timeout,
                                                        const std::optional<std::string>& currentDirectory,
                                                        bool keepOutput) {
    ChildProcess::Request request{executable,
                                  args,
                                  environment,
                                  currentDirectory,
                                  keepOutput ? ChildProcess::Output::pipe : ChildProcess::Output::discard,
                                  ChildProcess::Output::pipe};
    std::optional<ChildProcess> child;
    try {
        // Constructed inside the optional so that the try covers the start alone and the child
        // outlives it.
        child.emplace(request);
    } catch (const std::system_error& error) {
        throw CleanCommandExecutorError::shellLaunchFailed(error.code().message());
    }

    // Infinity and NaN become 0, which leaves no time to wait. The one-year cap keeps the
    // conversion to clock ticks in range: 31,536,000 s is about 3.2e16 ns, well within 64 bits.
    double bounded = std::isfinite(timeout) ? std::clamp(timeout, 0.0, 365.0 * 86400.0) : 0.0;
    auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
    PipeCollector errors(child->takeStandardError(), std::numeric_limits<size_t>::max());
    std::optional<PipeCollector> output;
    if (keepOutput) output.emplace(child->takeStandardOutput(), kKeptOutput);
    // Standard error is drained while the tool runs, so a chatty tool never
    // blocks on a full pipe.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    // A deadline that has already passed gives a negative remainder, raised to 0 here.
    if (!child->waitForExit(std::max(left, std::chrono::milliseconds(0)))) {
        ChildProcess::stop(*child, kGrace);
        // Whole seconds, rounded up: a limit of 0.5 s is reported as 1 s, not 0.
        throw CleanCommandExecutorError::shellTimedOut(static_cast<int64_t>(std::ceil(bounded)));
    }
    int32_t status = child->reap();
    // A process the tool started may still hold the pipe: its text is then dropped.
    errors.close(Clock::now() + kGrace);
    const bool ended = errors.reachedEnd();
    ToolRun finished{status, ended ? decodeUTF8Replacing(errors.data()) : std::string(), {}};
    if (output) {
        // This pipe gets a fresh grace period, and unlike standard error its text is kept even
        // when the end was not reached.
        output->close(Clock::now() + kGrace);
        finished.standardOutput = decodeUTF8Replacing(output->data());
    }
    return finished;
}

}  // namespace velmora
