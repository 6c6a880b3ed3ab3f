// Carries out the clean command of one plan item, re-checking right before
// anything is removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ChildProcess.hpp"
#include "Trash/CleanCommandExecutorError.hpp"
#include "Trash/CleanCommandResult.hpp"

namespace velmora {

class CleanCommandExecutor {
public:
    struct ToolRun {
        int32_t status = 0;
        std::string standardError;
    };

    // Runs a tool command: exactly the given environment, standard input and
    // output the null device, standard error captured. After `timeout` seconds
    // the child gets SIGTERM, 2 seconds later SIGKILL, and shellTimedOut is
    // thrown. Throws shellLaunchFailed when the child cannot start.
    static ToolRun run(const std::string& executable, const std::vector<std::string>& args,
                       const ProcessEnvironment& environment, double timeout,
                       const std::optional<std::string>& currentDirectory);

    // The last non-blank line of a tool's error output, trimmed of spaces and
    // tabs, cut to 300 characters followed by "..." when longer.
    static std::string lastLine(const std::string& text);
};

}  // namespace velmora
