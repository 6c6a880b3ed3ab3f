// Carries out the clean command of one plan item, re-checking right before
// anything is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "CleanCommands/CleanCommandResult.hpp"
#include "CleanCommands/OllamaRemoval.hpp"
#include "Clones/DuplicateActionEnvironment.hpp"
#include "Docker/DockerHostGuard.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/ReclaimMode.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/ChildProcess.hpp"
#include "Platform/FlatpakInstallations.hpp"
#include "Platform/ToolLocator.hpp"
#include "Trash/TrashClient.hpp"
#include "Trash/TrashMoveBatch.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"

namespace velmora {

class AgentLeftoverRecheck;

class CleanCommandExecutor {
public:
    using EnvironmentFactory = std::function<UnusedEnvironment()>;

    // The environment of the worktree checks is built on first need, once.
    // Without a factory it is the live environment with the standard thresholds.
    // The remaining services are the production ones: OllamaRemoval::system(),
    // ToolLocator::system(), a shell time-out of 900 seconds and the default
    // Docker guard.
    CleanCommandExecutor(std::shared_ptr<TrashClient> trashClient, EnvironmentFactory makeWorktreeEnvironment,
                         std::shared_ptr<AgentLeftoverRecheck> agentRecheck);
    // Without a Docker guard the executor builds one over its own locator
    // (docker version within 4 seconds, inspections within 15). The shell
    // time-out must be finite.
    CleanCommandExecutor(std::shared_ptr<TrashClient> trashClient, EnvironmentFactory makeWorktreeEnvironment,
                         OllamaRemoval ollama, ToolLocator locator, double shellTimeout,
                         std::shared_ptr<AgentLeftoverRecheck> agentRecheck,
                         std::optional<DockerHostGuard> dockerGuard = std::nullopt);

    // In the permanent mode every removal that would go to the Trash (the
    // Trash move and a missing tool's Trash fallback) deletes the item
    // instead, after the same re-checks. Tool commands, git commands and
    // duplicate actions behave as in the Trash mode.
    void setMode(ReclaimMode mode) { mode_ = mode; }
    ReclaimMode mode() const { return mode_; }

    // Asked with the real path of an item right before the permanent mode
    // deletes it (PermanentRemoval's judge); the Trash mode's judge belongs
    // to the Trash client. None by default.
    using RemovalJudge = std::function<std::optional<std::string>(const std::string& realPath)>;
    void setRemovalJudge(RemovalJudge judge) { removalJudge_ = std::move(judge); }

    // Carries out one command at the item's location (a file URL, or a pseudo
    // URL for things that are not files; a text that is no URL is never taken
    // for a path) and blocks until it is done. Throws
    // CleanCommandExecutorError, or an error of the service below unchanged
    // (TrashError::fileMissing: the item was already gone). A stop request
    // ends a permanent deletion of a folder between two entries
    // (RemovalStopped).
    CleanCommandResult execute(const CleanCommand& command, const std::string& url,
                               std::stop_token stop = {});
    // The same for a plan item: its Trash move or deletion acts only on
    // what the scan found there (ChangedItemError otherwise, and for a file
    // or folder item that carries nothing the scan found).
    CleanCommandResult execute(const ReclaimPlanItem& item, std::stop_token stop = {});

    // The outside world of the duplicate actions; the live one
    // (DuplicateActionEnvironment::system()) when none is set.
    void setDuplicateEnvironment(DuplicateActionEnvironment environment) {
        duplicateEnvironment_ = std::move(environment);
    }

    // Puts back the original copy of a clone swap; errors pass through.
    void undoCloneSwap(const std::string& path, const std::string& trashURL);

    // The batch that Trash moves are staged in from now on (the Trash move
    // and a missing tool's Trash fallback, not the duplicate actions): such
    // a move returns a staged `trashed` result, and the item moves when
    // whoever holds the batch carries it out. None by default: each item
    // moves at once through the Trash client.
    void setTrashBatch(std::shared_ptr<TrashMoveBatch> batch) { trashBatch_ = std::move(batch); }

    // Where Flatpak keeps the user's applications; by default the places
    // of the locator's home folder.
    void setFlatpakInstallations(FlatpakInstallations flatpak) { flatpak_ = std::move(flatpak); }

    // Removes a file or folder after three re-checks, in this order: a
    // build folder of a linked git worktree must be ignored by git and not in
    // use; a whole linked worktree must not be in use or recently worked on;
    // a coding agent must not be using it. A failed check throws
    // worktreeBlocked with its reasons and nothing moves. Then the item
    // moves to the Trash (moveToTrash), or in the permanent mode is deleted
    // (PermanentRemoval; a stop ends a folder's deletion between entries).
    // Errors of the Trash client, of the batch's staging or of the deletion
    // pass through unchanged. With `scanned`, only the item the scan found
    // moves or goes.
    CleanCommandResult removeItem(const std::string& path, std::stop_token stop = {},
                                  const std::optional<ScannedItem>& scanned = std::nullopt);
    // The Trash move after the same re-checks, whatever the mode.
    CleanCommandResult moveToTrash(const std::string& path,
                                   const std::optional<ScannedItem>& scanned = std::nullopt);

    struct ToolRun {
        int32_t status = 0;
        std::string standardError;
        std::string standardOutput;  // only when asked to keep it
    };

    // Runs a tool command: exactly the given environment, standard input the
    // null device, standard output too unless `keepOutput` asks for it to be
    // captured (up to 1 MiB), standard error captured. After `timeout` seconds
    // the child gets SIGTERM, 2 seconds later SIGKILL, and shellTimedOut is
    // thrown. Throws shellLaunchFailed when the child cannot start.
    static ToolRun run(const std::string& executable, const std::vector<std::string>& args,
                       const ProcessEnvironment& environment, double timeout,
                       const std::optional<std::string>& currentDirectory, bool keepOutput = false);

private:
    CleanCommandResult runShellCommand(const std::string& executable, const std::vector<std::string>& args,
                                       const std::string& url);
    CleanCommandResult runOllamaRemove(const std::string& executable, const std::vector<std::string>& args,
                                       const std::string& manifest);
    // `flatpak uninstall --user --noninteractive <id>` of the application
    // folder at `url`, only while the user's installation still deploys the
    // id from that very folder and no instance of it runs; confirmed after.
    // The system installation's folders are refused.
    CleanCommandResult runFlatpakUninstall(const std::string& executable,
                                           const std::vector<std::string>& args, const std::string& url);
    // The home folder when something is there: tools start in it.
    std::optional<std::string> toolWorkingFolder() const;
    // A finished tool's result; a failure reports the tool's name, its status
    // and its last error line.
    static CleanCommandResult toolOutcome(const std::string& name, const ToolRun& outcome);
    CleanCommandResult runDuplicate(const CleanCommand& command, const std::string& url);
    const UnusedEnvironment& worktreeEnvironment();
    CleanCommandResult deletePermanently(const std::string& path, std::stop_token stop,
                                         const std::optional<ScannedItem>& scanned);
    // The three re-checks of removeItem(); throws worktreeBlocked.
    void recheckBeforeRemoval(const std::string& path);
    void recheckWorktreeBuildFolder(const std::string& path);
    void recheckWorktreeFolder(const std::string& path);

    std::shared_ptr<TrashClient> trashClient_;
    std::shared_ptr<TrashMoveBatch> trashBatch_;
    EnvironmentFactory makeWorktreeEnvironment_;
    std::optional<UnusedEnvironment> cachedEnvironment_;
    OllamaRemoval ollama_;
    ToolLocator locator_;
    double shellTimeout_;
    std::shared_ptr<AgentLeftoverRecheck> agentRecheck_;
    DockerHostGuard dockerGuard_;
    ReclaimMode mode_ = ReclaimMode::trash;
    RemovalJudge removalJudge_;
    std::optional<DuplicateActionEnvironment> duplicateEnvironment_;
    std::optional<FlatpakInstallations> flatpak_;
};

}  // namespace velmora
