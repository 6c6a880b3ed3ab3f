// The clean-command executor's dispatch: a Trash move, a duplicate action, a
// worktree git command, or a developer tool's own cleanup run as a child
// process with a time limit.
#include <sys/stat.h>

#include <fmt/format.h>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CleanCommands/ToolCacheQuery.hpp"
#include "CleanCommands/WorktreeGitOperation.hpp"
#include "CleanCommands/WorktreeGitRunner.hpp"
#include "Clones/DuplicateAction.hpp"
#include "DevCaches/DetectorBase/ToolCleanup.hpp"
#include "Docker/DockerReclaimedSpace.hpp"
#include "Model/ChangedItemError.hpp"
#include "Model/OutputLines.hpp"
#include "Model/PercentDecoding.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/EntryStatus.hpp"
#include "Platform/FlatpakCommand.hpp"
#include "Platform/GitClient.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

// The file-system path of a location: the path of a file URL and the path
// part of a pseudo URL ("docker://local/images" gives "/images"); nothing
// for a text that is no URL.
std::string fileSystemPath(const std::string& url) {
    ReclaimPlanItem item;
    item.path = url;
    if (auto path = item.filePath()) return *path;
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto slash = url.find('/', scheme + 3);
    if (slash == std::string::npos) return {};
    std::string rest = url.substr(slash);
    const auto end = rest.find_first_of("?#");
    if (end != std::string::npos) rest.resize(end);
    return percentDecoded(rest).value_or(rest);
}

// The path of a location that must be a file or folder on disk: a file URL,
// never a bare text, which could be anything.
std::string itemPath(const std::string& url) {
    ReclaimPlanItem item;
    item.path = url;
    if (auto path = item.filePath()) return *path;
    throw CleanCommandExecutorError::preconditionFailed("Not a file or folder: " + url);
}

bool somethingAt(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

CleanCommandResult CleanCommandExecutor::execute(const CleanCommand& command, const std::string& url,
                                                 std::stop_token stop) {
    switch (command.kind) {
        case CleanCommand::Kind::removeDirectory:
            return removeItem(itemPath(url), std::move(stop));
        case CleanCommand::Kind::duplicate:
            return runDuplicate(command, url);
        case CleanCommand::Kind::shellCommand:
            return runShellCommand(command.executable, command.args, url);
    }
    throw CleanCommandExecutorError::preconditionFailed("Unknown clean command.");
}

CleanCommandResult CleanCommandExecutor::execute(const ReclaimPlanItem& item, std::stop_token stop) {
    if (item.cleanCommand.kind == CleanCommand::Kind::removeDirectory) {
        const std::string path = itemPath(item.path);
        // Without what the scan found there, nothing tells that what is
        // there now is what the user reviewed: it is not moved.
        if (!item.scanned) {
            if (!EntryStatus::of(path)) throw TrashError::fileMissing(path);
            throw ChangedItemError::notTheScannedItem();
        }
        return removeItem(path, std::move(stop), item.scanned);
    }
    return execute(item.cleanCommand, item.path, std::move(stop));
}

void CleanCommandExecutor::undoCloneSwap(const std::string& path, const std::string& trashURL) {
    DuplicateAction::undoClone(path, trashURL, *trashClient_);
}

CleanCommandResult CleanCommandExecutor::runDuplicate(const CleanCommand& command, const std::string& url) {
    const std::string copy = itemPath(url);
    if (!duplicateEnvironment_) duplicateEnvironment_ = DuplicateActionEnvironment::system();
    DuplicateAction action(*trashClient_, *duplicateEnvironment_);
    if (command.mode == DuplicateMode::restore) {
        // Nothing went to the Trash when the copy's place was free.
        if (auto trashed = action.restore(copy, command.kept))
            return CleanCommandResult::trashed(copy, *trashed);
        return CleanCommandResult::shellExited(0);
    }
    return CleanCommandResult::trashed(copy, action.run(copy, command.kept, command.mode));
}

CleanCommandResult CleanCommandExecutor::runShellCommand(const std::string& executable,
                                                         const std::vector<std::string>& args,
                                                         const std::string& url) {
    if (WorktreeGitOperation::isGit(executable)) {
        const auto operation = WorktreeGitOperation::parse(args);
        if (WorktreeGitOperation::isForbidden(args) || !operation) {
            throw CleanCommandExecutorError::forbiddenGitCommand(GitCommand::display(executable, args));
        }
        return WorktreeGitRunner{worktreeEnvironment()}.run(*operation);
    }

    const std::string name = ToolLocator::toolName(executable);
    const auto found = locator_.executable(executable);
    if (!found) {
        const std::string path = fileSystemPath(url);
        const auto fallback = ToolCleanup::fallback(name, args, path, PlatformPathRules::system(),
                                                    XDGFolders::ofProcess(locator_.home));
        // A fallback that needs the user's confirmation is never taken silently here.
        if (fallback.kind == ToolCleanup::Fallback::Kind::trash) return removeItem(itemPath(url));
        throw CleanCommandExecutorError::toolNotFound(name);
    }
    if (ToolLocator::toolName(*found) == "ollama") return runOllamaRemove(*found, args, url);
    if (ToolLocator::toolName(*found) == FlatpakCommand::toolName)
        return runFlatpakUninstall(*found, args, url);

    ProcessEnvironment environment = ChildProcess::currentEnvironment();
    environment["PATH"] = locator_.environmentPATH(*found);
    std::vector<std::string> finalArgs = args;
    if (name == "docker") {
        finalArgs = dockerGuard_.checkedArgs(*found, args, url);
        DockerCommand::scrub(environment);
    }
    // Tools get their target in their arguments; the item is never the working folder.
    const auto workingFolder = toolWorkingFolder();

    // A cache cleanup runs only when the tool still keeps its cache at the planned place.
    ToolCacheQuery::verify(name, *found, finalArgs, fileSystemPath(url), environment, workingFolder);

    // Docker says what its prunes freed; that, not the plan, is what the item freed.
    const bool isDocker = name == "docker";
    const ToolRun finished = run(*found, finalArgs, environment, shellTimeout_, workingFolder, isDocker);
    CleanCommandResult result = toolOutcome(name, finished);
    if (isDocker) {
        std::get<CleanCommandResult::ShellExited>(result.value).reportedFreedBytes =
            DockerReclaimedSpace::fromOutput(finished.standardOutput);
    }
    return result;
}

std::optional<std::string> CleanCommandExecutor::toolWorkingFolder() const {
    if (somethingAt(locator_.home)) return locator_.home;
    return std::nullopt;
}

CleanCommandResult CleanCommandExecutor::toolOutcome(const std::string& name, const ToolRun& outcome) {
    if (outcome.status == 0) return CleanCommandResult::shellExited(0);
    const std::string last = lastOutputLine(outcome.standardError);
    if (last.empty()) throw CleanCommandExecutorError::shellNonZeroExit(outcome.status);
    throw CleanCommandExecutorError::notRemoved(
        fmt::format("{} exited with status {}: {}", name, outcome.status, last));
}

}  // namespace velmora
