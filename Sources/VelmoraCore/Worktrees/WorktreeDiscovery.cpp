/*
 * Finds repositories and orphaned worktree folders by probing the file system and following ".git"
 * entries. discover() passes candidate folders from the index markers, the home folder and the
 * scratch folders through resolve(), which sorts each into one of four outcomes. Two sets shared
 * by those rounds keep a folder from being resolved twice and a root from being listed twice. The
 * roots gathered so far then name further folders to search, so that round has to come last.
 */
#include "Worktrees/WorktreeDiscovery.hpp"

#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "Model/BuildFolderNames.hpp"
#include "Worktrees/WorktreeBuildFolders.hpp"
#include "Worktrees/WorktreeLocation.hpp"

namespace velmora {

namespace {

bool isExcludedPiece(std::string_view piece) {
    if (piece == "Library" || piece == ".git") return true;
    if (piece.size() >= 4 && piece.substr(piece.size() - 4) == ".app") return true;
    if (BuildFolderNames::names().count(piece) > 0) return true;
    return WorktreeBuildFolders::names().count(std::string(piece)) > 0;
}

// "/a/b" gives "/a" and "/a" gives "/". A path without a slash gives an empty string, which
// discover() skips.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

WorktreeDiscovery::WorktreeDiscovery(std::shared_ptr<const UnusedFileSystem> fileSystem, std::string homeFolder,
                                     std::string scratch)
    : fs(std::move(fileSystem)), home(std::move(homeFolder)), scratchRoot(std::move(scratch)) {}

bool WorktreeDiscovery::isExcluded(std::string_view path, std::string_view home) {
    std::string_view rest;
    if (path == home) return false;
    // The slash test keeps siblings out: with the home "/Users/me", the path "/Users/me2/x" shares
    // the prefix but has "2" where the slash must be.
    if (path.size() > home.size() && path.substr(0, home.size()) == home && path[home.size()] == '/') {
        rest = path.substr(home.size() + 1);
    } else {
        return true;
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        // Empty pieces, as in "a//b", are stepped over instead of being tested.
        if (end > start && isExcludedPiece(rest.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::pair<std::string, int>> WorktreeDiscovery::agentHomes() const {
    return {{home + "/.claude-worktrees", 2},
            {home + "/.codex/worktrees", 2},
            {home + "/.cursor/worktrees", 2},
            {home + "/conductor/workspaces", 2}};
}

// A folder that cannot be listed looks like an empty one, so one failure does not end the search.
std::vector<std::string> WorktreeDiscovery::listing(const std::string& folder) const {
    try {
        return fs->contentsOfDirectory(folder);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> WorktreeDiscovery::children(const std::string& of, int depth) const {
    if (!fs->isDirectory(of)) return {};
    std::vector<std::string> level{of};
    for (int step = 0; step < depth; ++step) {
        std::vector<std::string> next;
        for (const auto& folder : level) {
            for (const auto& name : listing(folder)) {
                if (name.empty() || name[0] == '.') continue;
                auto path = joined(folder, name);
                if (fs->isDirectory(path)) next.push_back(std::move(path));
            }
        }
        // Replacing the level drops the shallower folders: for depth 2, "/w/a/b" is returned, but
        // "/w/a" is not, even when it has no subfolders.
        level = std::move(next);
    }
    return level;
}

std::vector<std::string> WorktreeDiscovery::tmpScratchDirs() const {
    std::vector<std::string> found;
    for (const auto& name : listing(scratchRoot)) {
        if (name.rfind("claude-", 0) != 0) continue;
        for (const auto& session : children(joined(scratchRoot, name), 2)) {
            for (auto& folder : children(session + "/scratchpad", 1)) found.push_back(std::move(folder));
        }
    }
    return found;
}

WorktreeDiscovery::Resolution WorktreeDiscovery::resolve(const std::string& folder) const {
    const std::string marker = joined(folder, ".git");
    // A ".git" folder marks a repository of its own; a ".git" file only points to a git folder
    // elsewhere and needs the steps below.
    if (fs->isDirectory(marker)) return Repository{folder};
    if (!fs->fileExists(marker)) return None{};
    const auto gitDir = WorktreeLocation::gitDir(folder, *fs);
    if (!gitDir) return None{};
    // A submodule's ".git" file names a folder without "/worktrees/".
    const auto at = gitDir->rfind("/worktrees/");
    if (at == std::string::npos) return None{};
    // "/r/app/.git/worktrees/x" gives the common folder "/r/app/.git" and the root "/r/app". For
    // "/r/app.git/worktrees/x" the common folder "/r/app.git" does not end in "/.git", so it is
    // the root itself.
    const std::string common = gitDir->substr(0, at);
    const bool inGitFolder = common.size() >= 5 && common.compare(common.size() - 5, 5, "/.git") == 0;
    const std::string root = inGitFolder ? parentOf(common) : common;
    // This comes before the test of gitDir, because a missing common folder takes gitDir with it
    // and the orphan would get the wrong reason.
    if (!fs->isDirectory(common)) {
        // A repository on a drive that is not plugged in is not gone: its
        // worktree may hold work that is safe on that drive's record.
        if (WorktreeLocation::isOnRemovableRoot(common)) return None{};
        return Orphan{std::nullopt, repositoryGone};
    }
    if (fs->isDirectory(*gitDir)) return Linked{root};
    return Orphan{root, notRegistered};
}

WorktreeDiscovery::Result WorktreeDiscovery::discover(const std::vector<UnusedIndexEntry>& markers,
                                                      std::int64_t limit) const {
    std::set<std::string> seen;
    std::set<std::string> known;
    Result result;
    const auto addRoot = [&](const std::string& root) {
        if (known.insert(root).second) result.repoRoots.push_back(root);
    };
    const auto take = [&](const std::string& folder) {
        if (!seen.insert(folder).second) return;
        const auto resolution = resolve(folder);
        if (const auto* repository = std::get_if<Repository>(&resolution)) {
            addRoot(repository->root);
        } else if (const auto* linked = std::get_if<Linked>(&resolution)) {
            addRoot(linked->root);
        } else if (const auto* orphan = std::get_if<Orphan>(&resolution)) {
            // An orphan can still lead to a living repository that no marker named, so its root
            // joins the list when it exists.
            if (orphan->root && fs->isDirectory(*orphan->root)) addRoot(*orphan->root);
            result.orphans.push_back(OrphanFolder{folder, orphan->root, orphan->reason});
        }
    };

    std::vector<std::string> markerPaths;
    markerPaths.reserve(markers.size());
    for (const auto& marker : markers) markerPaths.push_back(marker.path);
    // Sorting makes the order of the results independent of the order of the index entries.
    std::stable_sort(markerPaths.begin(), markerPaths.end());
    for (const auto& path : markerPaths) {
        const std::string folder = parentOf(path);
        // The exclusion applies to marker folders only; the fixed places below are searched
        // without it.
        if (folder.empty() || isExcluded(folder, home)) continue;
        take(folder);
    }
    for (const auto& [folder, depth] : agentHomes()) {
        for (const auto& found : children(folder, depth)) take(found);
    }
    for (const auto& found : tmpScratchDirs()) take(found);
    // The copy is needed because take() can append to result.repoRoots during the loop, which
    // would invalidate its iterators. Roots first found in this round are not searched in turn.
    const std::vector<std::string> roots = result.repoRoots;
    for (const auto& root : roots) {
        for (const auto& found : children(root + "/.claude/worktrees", 1)) take(found);
        for (const auto& found : children(root + "/.worktrees", 1)) take(found);
    }

    // A negative limit counts as 0. The cut comes after the search, so roots beyond the limit have
    // still been searched for orphans.
    const auto kept = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    if (result.repoRoots.size() > kept) result.repoRoots.resize(kept);
    return result;
}

}  // namespace velmora
