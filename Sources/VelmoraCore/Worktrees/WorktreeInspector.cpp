#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {

std::optional<WorktreeInspector> WorktreeInspector::make(const UnusedEnvironment& env,
                                                         bool allowsObjectWrites) {
    auto located = GitClient::locate(*env.fileSystem);
    if (!located) return std::nullopt;
    return WorktreeInspector{GitClient{env.process, *located, env.thresholds.gitTimeoutSeconds},
                             env.fileSystem, env.openFiles, allowsObjectWrites};
}

std::optional<WorktreeRepo> WorktreeInspector::loadRepo(const std::string& root) const {
    auto list = git.run({"-C", root, "worktree", "list", "--porcelain", "-z"});
    if (!list || list->status != 0) return std::nullopt;
    auto entries = GitPorcelain::worktrees(list->stdout);
    if (entries.empty()) return std::nullopt;
    const GitWorktreeEntry main = entries.front();
    entries.erase(entries.begin());

    std::string commonDir = main.path;
    if (!main.isBare) {
        auto named = git.text({"-C", main.path, "rev-parse", "--git-common-dir"});
        if (!named || named->empty())
            commonDir = main.path + "/.git";
        else if ((*named)[0] == '/')
            commonDir = *named;
        else
            commonDir = main.path + "/" + *named;
    }
    return WorktreeRepo{main.path, commonDir, std::move(entries), std::nullopt};
}

WorktreeFacts WorktreeInspector::inspect(const GitWorktreeEntry& entry, const WorktreeRepo&,
                                         const std::optional<UnusedDate>&) const {
    return WorktreeFacts{entry, std::nullopt, false};
}

std::vector<UnusedSignal> WorktreeInspector::blockers(const WorktreeFacts& facts) const {
    std::vector<UnusedSignal> found;
    if (facts.entry.lockReason) {
        found.push_back({UnusedSignalKind::worktreeLocked, UnusedVerdict::blocker, std::nullopt, "Locked",
                         "git worktree list", false, std::nullopt});
    }
    if (!facts.verified) {
        found.push_back({UnusedSignalKind::worktreeUnverified, UnusedVerdict::blocker, std::nullopt,
                         "Its state could not be verified", "git", false, std::nullopt});
    }
    return found;
}

}  // namespace velmora
