// Running one docker command: a time-out, the tool search PATH, the variables
// that would point docker at another engine or builder removed, standard
// input from /dev/null and both output streams captured up to a limit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CapturedRun.hpp"
#include "Platform/ChildProcess.hpp"

namespace velmora {

struct ToolLocator;

// status (-1 when the time-out struck), both streams as UTF-8 with invalid
// sequences replaced, and whether the time-out struck.
using DockerCommandOutput = CapturedOutput;

// Runs one docker command: (executable, arguments, time-out in seconds).
// Nothing when the child could not be started. Callable from any thread.
using DockerRun =
    std::function<std::optional<DockerCommandOutput>(const std::string&, const std::vector<std::string>&, double)>;

namespace DockerCommand {

inline constexpr size_t stdoutLimit = 4 * 1024 * 1024;
inline constexpr size_t stderrLimit = 1024 * 1024;
inline constexpr double stopGrace = 1.0;   // seconds between SIGTERM and SIGKILL
inline constexpr double drainWait = 1.0;   // seconds to wait for the streams to end

// "DOCKER_HOST", "DOCKER_CONTEXT", "BUILDX_BUILDER", in this order.
const std::vector<std::string>& redirectingVariables();

// Removes the redirecting variables from an environment.
void scrub(ProcessEnvironment& environment);

std::optional<DockerCommandOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                       double timeout, const ToolLocator& locator);

// run() with the locator of this process.
const DockerRun& system();

}  // namespace DockerCommand

}  // namespace velmora
