/*
 * Runs a docker command in this process's environment with the redirecting variables taken out and
 * PATH replaced, and leaves the child, its time-out and the capture to runCaptured. system() wraps
 * run() in a function object that asks for the process's locator at each call.
 */
#include "Platform/DockerCommand.hpp"

#include "Platform/ToolLocator.hpp"

namespace velmora::DockerCommand {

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
    // Replaces an inherited PATH, so the child gets the one the locator makes for this executable.
    environment["PATH"] = locator.environmentPATH(executable);
    ChildProcess::Request request{executable, args, std::move(environment), std::nullopt};
    return runCaptured(std::move(request), timeout, {stdoutLimit, stderrLimit, stopGrace, drainWait});
}

const DockerRun& system() {
    static const DockerRun runner = [](const std::string& executable, const std::vector<std::string>& args,
                                       double timeout) { return run(executable, args, timeout, ToolLocator::system()); };
    return runner;
}

}  // namespace velmora::DockerCommand
