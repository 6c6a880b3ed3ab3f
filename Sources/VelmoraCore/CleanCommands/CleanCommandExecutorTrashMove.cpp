// How the clean-command executor removes a file or folder: to the Trash, or
// deleted in the permanent mode, after the re-checks it makes right before
// an item leaves: between building a plan and running it, a worktree may
// have come back into use.
#include <cmath>

#include <fmt/format.h>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"
#include "Platform/GitClient.hpp"
#include "Trash/PermanentRemoval.hpp"
#include "Worktrees/WorktreeBuildFolders.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {

namespace {

// Drops trailing slashes so that the name, the parent and the "/.git" lookups refer to the folder
// itself: "/w/app/target//" becomes "/w/app/target". A lone "/" is kept, because the loop stops at
// one character.
std::string trimmedPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is the name.
std::string lastComponent(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// Each call takes one step up: "/w/app" gives "/w", then "/". A bare name gives an empty string.
// The upward walk in recheckWorktreeBuildFolder stops on either of these two ends.
std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Git keeps a linked worktree's data under the main repository's "worktrees" folder, while a
// submodule's .git file points into "modules" instead. A git folder that could not be read counts
// as not linked.
bool isLinkedWorktreeGitDir(const std::optional<std::string>& gitDir) {
    return gitDir && gitDir->find("/worktrees/") != std::string::npos;
}

// Refuses with "In use" when a process holds the path, or its real path, open.
void refuseWhenInUse(const UnusedEnvironment& env, const std::string& path) {
    // One snapshot answers for both spellings of the path, so they are judged at the same moment.
    const auto snapshot = env.openFiles->snapshot();
    if (!uses(snapshot, path).empty()) throw CleanCommandExecutorError::worktreeBlocked({"In use"});
    // When the path leads through a link, a process may be listed under the resolved spelling
    // only. An unresolvable path is checked as written.
    const std::string real = env.fileSystem->resolvedPath(path).value_or(path);
    if (!uses(snapshot, real).empty()) throw CleanCommandExecutorError::worktreeBlocked({"In use"});
}

}  // namespace

namespace {

// The lambda holds its own copy of the locator, because the guard keeps it long after this
// reference is gone.
DockerHostGuard defaultDockerGuard(const ToolLocator& locator) {
    DockerRun run = [locator](const std::string& executable, const std::vector<std::string>& args,
                              double timeout) {
        return DockerCommand::run(executable, args, timeout, locator);
    };
    return DockerHostGuard(locator.home, std::move(run), 4.0, 15.0);
}

}  // namespace

CleanCommandExecutor::CleanCommandExecutor(std::shared_ptr<TrashClient> trashClient,
                                           EnvironmentFactory makeWorktreeEnvironment,
                                           std::shared_ptr<AgentLeftoverRecheck> agentRecheck)
    : CleanCommandExecutor(std::move(trashClient), std::move(makeWorktreeEnvironment),
                           OllamaRemoval::system(), ToolLocator::system(), 900.0, std::move(agentRecheck)) {}

// Members are initialised in the order the class declares them. The default Docker guard reads
// locator_, not the parameter, which has been moved from by then, so locator_ must be declared
// before dockerGuard_. An infinite or NaN shell timeout becomes 900 seconds.
CleanCommandExecutor::CleanCommandExecutor(std::shared_ptr<TrashClient> trashClient,
                                           EnvironmentFactory makeWorktreeEnvironment, OllamaRemoval ollama,
                                           ToolLocator locator, double shellTimeout,
                                           std::shared_ptr<AgentLeftoverRecheck> agentRecheck,
                                           std::optional<DockerHostGuard> dockerGuard)
    : trashClient_(std::move(trashClient)),
      makeWorktreeEnvironment_(std::move(makeWorktreeEnvironment)),
      ollama_(std::move(ollama)),
      locator_(std::move(locator)),
      shellTimeout_(std::isfinite(shellTimeout) ? shellTimeout : 900.0),
      agentRecheck_(std::move(agentRecheck)),
      dockerGuard_(dockerGuard ? std::move(*dockerGuard) : defaultDockerGuard(locator_)) {
    // Calling an empty std::function would throw at the first worktree check, so a missing factory
    // gets the system environment with standard thresholds.
    if (!makeWorktreeEnvironment_) {
        makeWorktreeEnvironment_ = [] { return UnusedEnvironment::system(UnusedThresholds::standard()); };
    }
    // recheckBeforeRemoval uses this pointer without a null check.
    if (!agentRecheck_) agentRecheck_ = std::make_shared<AgentLeftoverRecheck>();
}

// The environment is built at the first check and then kept, so later items share its thresholds
// and services. Open files are still asked for anew each time, in refuseWhenInUse.
const UnusedEnvironment& CleanCommandExecutor::worktreeEnvironment() {
    if (!cachedEnvironment_) cachedEnvironment_ = makeWorktreeEnvironment_();
    return *cachedEnvironment_;
}

// The stop token reaches only the permanent deletion; a move to the Trash is not given one.
CleanCommandResult CleanCommandExecutor::removeItem(const std::string& path, std::stop_token stop,
                                                    const std::optional<ScannedItem>& scanned) {
    if (mode_ == ReclaimMode::permanent) return deletePermanently(path, std::move(stop), scanned);
    return moveToTrash(path, scanned);
}

CleanCommandResult CleanCommandExecutor::moveToTrash(const std::string& path,
                                                     const std::optional<ScannedItem>& scanned) {
    // A refusal throws here, before the item is staged or recycled.
    recheckBeforeRemoval(path);
    // With a batch open the item is only staged, and the result is marked so; nothing is recycled
    // by this call.
    if (trashBatch_) return CleanCommandResult::staged(path, trashBatch_->stage(path, scanned));
    auto moved = trashClient_->recycle({path});
    auto found = moved.find(path);
    // The client's answer is looked up by the original path. Without an entry for it, the result
    // carries the original path in both fields.
    return CleanCommandResult::trashed(path, found != moved.end() ? found->second : path);
}

CleanCommandResult CleanCommandExecutor::deletePermanently(const std::string& path, std::stop_token stop,
                                                           const std::optional<ScannedItem>& scanned) {
    recheckBeforeRemoval(path);
    PermanentRemoval::Options options;
    options.stop = std::move(stop);
    options.judge = removalJudge_;
    options.scanned = scanned;
    return CleanCommandResult::deleted(path, PermanentRemoval::remove(path, options));
}

// The first check that refuses throws and the later ones do not run. The two worktree checks
// return quietly for paths that are not their concern, so an ordinary folder passes on to the
// agent check, whose reasons are reported together.
void CleanCommandExecutor::recheckBeforeRemoval(const std::string& path) {
    recheckWorktreeBuildFolder(path);
    recheckWorktreeFolder(path);
    auto reasons = agentRecheck_->blockers(path);
    if (!reasons.empty()) throw CleanCommandExecutorError::worktreeBlocked(std::move(reasons));
}

void CleanCommandExecutor::recheckWorktreeBuildFolder(const std::string& itemPath) {
    const std::string path = trimmedPath(itemPath);
    const std::string name = lastComponent(path);
    if (WorktreeBuildFolders::names().count(name) == 0 && name != "incremental") return;
    const auto& env = worktreeEnvironment();
    const auto& fs = *env.fileSystem;

    std::string worktree;
    // Looks for the nearest folder above the item that has a .git entry. For "/w/app/target" it
    // tries "/w/app/.git", then "/w/.git", and ends at "/" without testing it.
    for (std::string folder = parentOf(path); !folder.empty() && folder != "/"; folder = parentOf(folder)) {
        if (!fs.fileExists(folder + "/.git")) continue;
        if (fs.isDirectory(folder + "/.git")) return;  // an ordinary clone
        // The nearest .git decides: a submodule ends the check here, even when a linked worktree
        // lies further up.
        if (!isLinkedWorktreeGitDir(WorktreeInspector::gitDir(folder, fs))) return;
        worktree = folder;
        break;
    }
    if (worktree.empty()) return;

    auto git = GitClient::locate(fs);
    // Without git nobody can tell whether the folder holds tracked work, so the item is refused
    // instead of let through.
    if (!git) throw CleanCommandExecutorError::worktreeBlocked({"git is not installed"});
    // check-ignore exits with 0 only when the path is ignored; 1 means not ignored and 128 an
    // error. The "--" keeps the path from being read as an option.
    auto answer = env.process->run(*git, {"-C", worktree, "check-ignore", "-q", "--", path},
                                   env.thresholds.gitTimeoutSeconds);
    // Not ignored, or no answer: its contents may be tracked work.
    if (!answer || answer->status != 0)
        throw CleanCommandExecutorError::worktreeBlocked({"Not ignored by git"});
    refuseWhenInUse(env, path);
}

// Covers the case where the item is itself a linked worktree, whereas recheckWorktreeBuildFolder
// covers a build folder inside one.
void CleanCommandExecutor::recheckWorktreeFolder(const std::string& itemPath) {
    const std::string path = trimmedPath(itemPath);
    const auto& env = worktreeEnvironment();
    const auto& fs = *env.fileSystem;
    const std::string dotgit = path + "/.git";
    // A linked worktree has a .git file, an ordinary clone a .git folder.
    if (!fs.fileExists(dotgit) || fs.isDirectory(dotgit)) return;
    if (!isLinkedWorktreeGitDir(WorktreeInspector::gitDir(path, fs))) return;

    refuseWhenInUse(env, path);
    // Build folders are named to the walk so that their output need not count as source work. A
    // walk cut off at its limit may have missed the newest file, so it is refused like a failed
    // one.
    auto walk = fs.walkWorktree(path, WorktreeBuildFolders::names(), env.thresholds.worktreeWalkLimit);
    if (!walk || walk->truncated) {
        throw CleanCommandExecutorError::worktreeBlocked({"Recent work could not be checked"});
    }
    // With a threshold of 14 days the cutoff lies 14 * 86400 = 1209600 seconds back. Only a
    // strictly newer change blocks; one exactly at the cutoff passes.
    const auto cutoff = env.clock->now() - std::chrono::seconds(86400 * env.thresholds.worktreeIdleDays);
    auto newest = walk->newestSourceModification;
    // No source date came out of the walk, so the folder's own date stands in.
    if (!newest) newest = fs.modificationDate(path);
    if (!newest) return;
    if (*newest > cutoff) {
        throw CleanCommandExecutorError::worktreeBlocked(
            {fmt::format("Worked on in the last {} days", env.thresholds.worktreeIdleDays)});
    }
}

}  // namespace velmora
