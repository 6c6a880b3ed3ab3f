#include "Platform/DockerCommand.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "Platform/PipeCollector.hpp"
#include "Platform/TextDecoding.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora::DockerCommand {

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds boundedMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return std::chrono::milliseconds(0);
    // Anything beyond a year is as good as no limit, and keeps the sum finite.
    seconds = std::min(seconds, 365.0 * 86400.0);
    return std::chrono::milliseconds(static_cast<int64_t>(std::ceil(seconds * 1000.0)));
}

}  // namespace

const std::vector<std::string>& redirectingVariables() {
    static const std::vector<std::string> names = {"DOCKER_HOST", "DOCKER_CONTEXT", "BUILDX_BUILDER"};
    return names;
}

void scrub(ProcessEnvironment& environment) {
    for (const auto& name : redirectingVariables()) environment.erase(name);
}

std::optional<DockerCommandOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                       double timeout, const ToolLocator& locator) {
    ProcessEnvironment environment = ChildProcess::currentEnvironment();
    scrub(environment);
    environment["PATH"] = locator.environmentPATH(executable);
    ChildProcess::Request request{executable,
                                  args,
                                  std::move(environment),
                                  std::nullopt,
                                  ChildProcess::Output::pipe,
                                  ChildProcess::Output::pipe};
    std::optional<ChildProcess> child;
    try {
        child.emplace(request);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    PipeCollector out(child->stdoutFd(), stdoutLimit);
    PipeCollector err(child->stderrFd(), stderrLimit);

    DockerCommandOutput output;
    if (!child->waitForExit(boundedMilliseconds(timeout))) {
        output.timedOut = true;
        ChildProcess::stop(*child, std::chrono::duration<double>(stopGrace));
    }
    const auto drainDeadline =
        Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(drainWait * 1000));
    out.close(drainDeadline);
    err.close(drainDeadline);
    output.stdout = decodeUTF8Replacing(out.data());
    output.stderr = decodeUTF8Replacing(err.data());
    // A child that survived even SIGKILL is not waited for: the destructor
    // kills and reaps it.
    const bool exited = child->waitForExit(std::chrono::milliseconds(0));
    const int status = exited ? child->reap() : -1;
    output.status = output.timedOut ? -1 : status;
    return output;
}

const DockerRun& system() {
    static const DockerRun runner = [](const std::string& executable, const std::vector<std::string>& args,
                                       double timeout) {
        return run(executable, args, timeout, ToolLocator::system());
    };
    return runner;
}

}  // namespace velmora::DockerCommand
