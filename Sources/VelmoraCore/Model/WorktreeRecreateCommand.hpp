// The git line that adds a removed worktree again, built from its parts
// whenever it is shown, so that a record keeps only the parts.
#pragma once

#include <optional>
#include <string>

namespace velmora::WorktreeRecreateCommand {

// By branch, else detached at head; nothing when neither is known. Every
// part is shell-quoted when it needs it.
std::optional<std::string> line(const std::string& repo, const std::string& path,
                                const std::optional<std::string>& branch,
                                const std::optional<std::string>& head);

}  // namespace velmora::WorktreeRecreateCommand
