/*
 * Translates between git argument lists and the three permitted worktree operations. parse accepts
 * exactly what args() produces for a valid operation, and isForbidden relies on parse, so a change
 * to one form must be made in both.
 */
#include "CleanCommands/WorktreeGitOperation.hpp"

#include <algorithm>

#include "Platform/GitHardening.hpp"

namespace velmora {

bool WorktreeGitOperation::isGit(const std::string& executable) {
    return GitHardening::isGit(executable);
}

std::optional<WorktreeGitOperation> WorktreeGitOperation::parse(const std::vector<std::string>& args) {
    if (args.size() < 3 || args[0] != "-C" || args[1].empty()) return std::nullopt;
    const std::string& repo = args[1];
    // The worktree path must be absolute, as in -C /r worktree remove -- /r-wt; the repository
    // need only be non-empty.
    if (args.size() == 6 && args[2] == "worktree" && args[4] == "--" && !args[5].empty() &&
        args[5][0] == '/') {
        if (args[3] == "remove") return remove(repo, args[5]);
        if (args[3] == "unlock") return unlock(repo, args[5]);
    }
    if (args.size() == 4 && args[2] == "worktree" && args[3] == "prune") return prune(repo);
    return std::nullopt;
}

bool WorktreeGitOperation::isForbidden(const std::vector<std::string>& args) {
    for (const auto& arg : args) {
        // The last test is a prefix match, so "--force-with-lease" is caught too.
        if (arg == "-f" || arg == "-D" || arg == "-ff" || arg == "--delete --force" ||
            arg.rfind("--force", 0) == 0) {
            return true;
        }
    }
    bool touchesRefsOrTrees = std::any_of(
        args.begin(), args.end(), [](const std::string& a) { return a == "worktree" || a == "branch"; });
    // Commands without a "worktree" or "branch" argument pass once no force option was found.
    if (!touchesRefsOrTrees) return false;
    // For example, "branch -d x" is forbidden because parse does not know it.
    return !parse(args).has_value();
}

std::vector<std::string> WorktreeGitOperation::args() const {
    switch (kind) {
        case Kind::remove:
            return {"-C", repo, "worktree", "remove", "--", path};
        case Kind::unlock:
            return {"-C", repo, "worktree", "unlock", "--", path};
        case Kind::prune:
            break;
    }
    return {"-C", repo, "worktree", "prune"};
}

}  // namespace velmora
