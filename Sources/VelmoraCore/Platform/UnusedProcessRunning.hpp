// The child-process service of unused detection and the worktree checks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/ProcessOutput.hpp"

namespace velmora {

class UnusedProcessRunning {
public:
    virtual ~UnusedProcessRunning() = default;
    // Runs the program at `executable` (an absolute path) with `args` and a
    // time-out in seconds; no value when the program cannot be started.
    virtual std::optional<ProcessOutput> run(const std::string& executable,
                                             const std::vector<std::string>& args, double timeout) const = 0;
};

}  // namespace velmora
