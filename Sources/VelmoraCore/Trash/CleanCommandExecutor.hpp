// Carries out the clean command of one plan item, re-checking right before
// anything is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/ChildProcess.hpp"
#include "Trash/CleanCommandExecutorError.hpp"
#include "Trash/CleanCommandResult.hpp"
#include "Trash/TrashClient.hpp"
#include "Unused/UnusedEnvironment.hpp"

namespace velmora {

class AgentLeftoverRecheck;

class CleanCommandExecutor {
public:
    using EnvironmentFactory = std::function<UnusedEnvironment()>;

    // The environment of the worktree checks is built on first need, once.
    // Without a factory it is the live environment with the standard thresholds.
    CleanCommandExecutor(std::shared_ptr<TrashClient> trashClient, EnvironmentFactory makeWorktreeEnvironment,
                         std::shared_ptr<AgentLeftoverRecheck> agentRecheck);

    // Moves the item to the Trash after three re-checks, in this order: a
    // build folder of a linked git worktree must be ignored by git and not in
    // use; a whole linked worktree must not be in use or recently worked on;
    // a coding agent must not be using it. A failed check throws
    // worktreeBlocked with its reasons and nothing moves. Errors of the Trash
    // client pass through unchanged.
    CleanCommandResult moveToTrash(const std::string& path);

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

private:
    const UnusedEnvironment& worktreeEnvironment();
    void recheckWorktreeBuildFolder(const std::string& path);
    void recheckWorktreeFolder(const std::string& path);

    std::shared_ptr<TrashClient> trashClient_;
    EnvironmentFactory makeWorktreeEnvironment_;
    std::optional<UnusedEnvironment> cachedEnvironment_;
    std::shared_ptr<AgentLeftoverRecheck> agentRecheck_;
};

}  // namespace velmora
