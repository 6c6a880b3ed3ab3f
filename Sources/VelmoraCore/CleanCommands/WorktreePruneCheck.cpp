/*
 * Turns the text of a prune dry run into a verdict that either passes or lists reasons against
 * pruning. check runs git and hands both output streams to verdict, which splits them into lines
 * and asks worktreePath which folder each line concerns. With a removed path given, each named
 * entry must be that path; without one, just entries on removable mounts count against the prune.
 * Doubt counts against pruning: a failed preview or a line that cannot be resolved yields a
 * reason.
 */
#include "CleanCommands/WorktreePruneCheck.hpp"

#include <exception>

#include "Model/StandardPath.hpp"
#include "Platform/GitFileLimits.hpp"
#include "Platform/TextDecoding.hpp"
#include "Worktrees/WorktreeLocation.hpp"

namespace velmora::WorktreePruneCheck {

namespace {

// Breaks at any of the four characters, so "a\r\nb" gives "a", an empty piece and "b", and the
// empty piece is dropped. The loop also runs once for empty text and then returns no lines.
std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\n\r\v\f", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos)
            line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        else
            line.clear();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string trimmedOutput(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Cutting 8 characters keeps the slash after "/private", so "/private/tmp/x" becomes "/tmp/x",
// while "/privateer" does not match the prefix and stays whole.
std::string withoutPrivate(const std::string& path) {
    return path.rfind("/private/", 0) == 0 ? path.substr(8) : path;
}

}  // namespace

// For "Removing worktrees/feature: reason" the name is "feature", and a gitdir file holding
// "/work/feature/.git" gives "/work/feature". An empty result means the entry could not be
// resolved, which verdict counts as a reason.
std::optional<std::string> worktreePath(const std::string& line, const std::string& commonDir,
                                        const UnusedFileSystem& fs) {
    const std::string marker = "worktrees/";
    auto at = line.find(marker);
    if (at == std::string::npos) return std::nullopt;
    auto colon = line.find(':', at + marker.size());
    if (colon == std::string::npos) return std::nullopt;
    std::string name = line.substr(at + marker.size(), colon - at - marker.size());
    // The name becomes a path component below, so a slash, "." or ".." would read a gitdir file
    // outside the entry's own folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    std::string contents;
    try {
        contents = fs.readData(commonDir + "/worktrees/" + name + "/gitdir", GitFileLimits::pointerFile);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string gitdir = trimmedOutput(decodeUTF8Replacing(contents));
    // A relative gitdir cannot be compared with a removed path or a mount, so it counts as
    // unresolved.
    if (gitdir.empty() || gitdir[0] != '/') return std::nullopt;
    auto slash = gitdir.rfind('/');
    // "/.git" has its last slash at 0 and must give "/", not an empty path.
    if (gitdir.substr(slash + 1) == ".git") return slash == 0 ? std::string("/") : gitdir.substr(0, slash);
    return gitdir;
}

bool samePath(const std::string& a, const std::string& b) {
    std::string left = StandardPath::standardized(a), right = StandardPath::standardized(b);
    if (left == right) return true;
    return withoutPrivate(left) == withoutPrivate(right);
}

bool isOnRemovableRoot(const std::string& path) {
    return WorktreeLocation::isOnRemovableRoot(path);
}

Verdict verdict(const std::string& dryRunOutput, const std::string& commonDir, const UnusedFileSystem& fs,
                const std::optional<std::string>& removedPath) {
    std::vector<std::string> reasons;
    // Output without entries leaves the reasons empty and passes, even when a removed path was
    // given.
    for (const auto& line : nonEmptyLines(dryRunOutput)) {
        auto path = worktreePath(line, commonDir, fs);
        if (!path) {
            reasons.emplace_back("Prune would drop an entry git cannot name");
        } else if (removedPath) {
            if (!samePath(*path, *removedPath)) reasons.push_back("Prune would also drop " + *path);
        } else if (isOnRemovableRoot(*path)) {
            reasons.push_back("Prune would drop " + *path + " (disk may be unmounted)");
        }
    }
    return reasons.empty() ? Verdict::makeSafe() : Verdict::unsafe(std::move(reasons));
}

Verdict check(const WorktreeRepo& repo, const WorktreeInspector& inspector,
              const std::optional<std::string>& removedPath) {
    auto output = inspector.git.run({"-C", repo.root, "worktree", "prune", "--dry-run"});
    if (!output || output->status != 0) return Verdict::unsafe({"Prune preview failed"});
    // The newline keeps the last line of stderr from running into the first line of stdout, which
    // would hide the second entry.
    return verdict(output->stderr + "\n" + output->stdoutText(), repo.commonDir, *inspector.fs, removedPath);
}

}  // namespace velmora::WorktreePruneCheck
