// Previews `git worktree prune` and decides whether running it is safe: a
// prune must not drop entries nobody asked to drop, such as a worktree on a
// drive that is only unplugged.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {

namespace WorktreePruneCheck {

struct Verdict {
    bool safe = true;
    std::vector<std::string> reasons;  // why not, in the order found

    static Verdict makeSafe() { return {}; }
    static Verdict unsafe(std::vector<std::string> reasons) { return {false, std::move(reasons)}; }
    bool operator==(const Verdict&) const = default;
};

// Runs the dry run in the repository and judges its output.
Verdict check(const WorktreeRepo& repo, const WorktreeInspector& inspector,
              const std::optional<std::string>& removedPath);

Verdict verdict(const std::string& dryRunOutput, const std::string& commonDir, const UnusedFileSystem& fs,
                const std::optional<std::string>& removedPath);

// The worktree folder a dry-run line is about, read from the entry's gitdir file.
std::optional<std::string> worktreePath(const std::string& line, const std::string& commonDir,
                                        const UnusedFileSystem& fs);

// Equal after lexical cleaning, or after dropping a leading "/private".
bool samePath(const std::string& a, const std::string& b);

// On a removable drive's mount: /Volumes/, /media/, /run/media/ or /mnt/.
bool isOnRemovableRoot(const std::string& path);

}  // namespace WorktreePruneCheck

}  // namespace velmora
