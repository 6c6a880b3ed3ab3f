/*
 * Builds a git command line that names the repository with -C, so that the shell need not stand in
 * that folder.
 */
#include "Model/WorktreeRecreateCommand.hpp"

#include "Platform/ShellCommand.hpp"

namespace velmora::WorktreeRecreateCommand {

std::optional<std::string> line(const std::string& repo, const std::string& path,
                                const std::optional<std::string>& branch,
                                const std::optional<std::string>& head) {
    const auto quote = ShellCommand::quoteIfNeeded;
    const std::string add = "git -C " + quote(repo) + " worktree add ";
    if (branch) return add + quote(path) + " " + quote(*branch);
    // With repo /r, path /w and head abc, none needing quotes, this gives "git -C /r worktree add
    // --detach /w abc".
    if (head) return add + "--detach " + quote(path) + " " + quote(*head);
    return std::nullopt;
}

}  // namespace velmora::WorktreeRecreateCommand
