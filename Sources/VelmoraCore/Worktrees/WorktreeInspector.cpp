#include "Worktrees/WorktreeInspector.hpp"

#include <exception>

namespace velmora {

namespace {

std::string trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t start = text.find_first_not_of(space);
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<WorktreeInspector> WorktreeInspector::make(const UnusedEnvironment& env,
                                                         bool allowsObjectWrites) {
    auto located = GitClient::locate(*env.fileSystem);
    if (!located) return std::nullopt;
    return WorktreeInspector{GitClient{env.process, *located, env.thresholds.gitTimeoutSeconds},
                             env.fileSystem, env.openFiles, allowsObjectWrites};
}

std::vector<GitWorktreeEntry> WorktreeInspector::parseWorktreeList(const std::string& porcelain) {
    std::vector<GitWorktreeEntry> entries;
    for (const auto& line : splitLines(porcelain)) {
        if (line.rfind("worktree ", 0) == 0) {
            entries.push_back({line.substr(9), std::nullopt, std::nullopt, std::nullopt, std::nullopt});
            continue;
        }
        if (entries.empty()) continue;
        auto& entry = entries.back();
        if (line.rfind("HEAD ", 0) == 0)
            entry.head = line.substr(5);
        else if (line.rfind("branch ", 0) == 0)
            entry.branchRef = line.substr(7);
        else if (line == "locked")
            entry.lockReason = "";
        else if (line.rfind("locked ", 0) == 0)
            entry.lockReason = line.substr(7);
    }
    return entries;
}

std::optional<WorktreeRepo> WorktreeInspector::loadRepo(const std::string& root) const {
    auto where =
        git.run({"-C", root, "rev-parse", "--path-format=absolute", "--show-toplevel", "--git-common-dir"});
    if (!where || where->status != 0) return std::nullopt;
    auto lines = splitLines(where->stdoutText());
    if (lines.size() < 2 || lines[0].empty() || lines[1].empty()) return std::nullopt;
    auto list = git.run({"-C", lines[0], "worktree", "list", "--porcelain"});
    if (!list || list->status != 0) return std::nullopt;
    auto entries = parseWorktreeList(list->stdoutText());
    if (entries.empty()) return std::nullopt;
    entries.erase(entries.begin());
    return WorktreeRepo{lines[0], lines[1], std::move(entries), std::nullopt};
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

std::optional<std::string> WorktreeInspector::gitDir(const std::string& worktree,
                                                     const UnusedFileSystem& fs) {
    const std::string dotgit =
        (worktree.size() > 1 && worktree.back() == '/' ? worktree : worktree + "/") + ".git";
    if (!fs.fileExists(dotgit) || fs.isDirectory(dotgit)) return std::nullopt;
    std::string contents;
    try {
        contents = fs.readData(dotgit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    size_t start = 0;
    while (start < contents.size()) {
        size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        std::string line = trim(contents.substr(start, end - start));
        if (line.rfind("gitdir:", 0) == 0) {
            std::string dir = trim(line.substr(7));
            if (dir.empty()) return std::nullopt;
            if (dir[0] != '/') dir = dotgit.substr(0, dotgit.size() - 4) + dir;
            return dir;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace velmora
