// The child-process service of unused detection and the worktree checks.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Platform/ProcessOutput.hpp"

namespace velmora {

class UnusedProcessRunning {
public:
    virtual ~UnusedProcessRunning() = default;
    // Runs the program at `executable` (an absolute path) with `args` and a
    // time-out in seconds; no value when the program cannot be started. A
    // stop requested through `stop` ends the child as the time-out does.
    virtual std::optional<ProcessOutput> run(const std::string& executable,
                                             const std::vector<std::string>& args, double timeout,
                                             std::stop_token stop) const = 0;

    // The same without a way to stop it early.
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout) const {
        return run(executable, args, timeout, std::stop_token());
    }
};

}  // namespace velmora
