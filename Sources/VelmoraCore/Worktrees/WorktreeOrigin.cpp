/*
 * Tests a worktree against an ordered table of signs, then walks the table once to collect labels
 * and settle the agent. Folder locations and the marker file come before the folder name, and
 * branch prefixes come last, so where a worktree lies outweighs what its branch is called. Only
 * the marker test touches the file system.
 */
#include "Worktrees/WorktreeOrigin.hpp"

#include "Worktrees/WorktreeLocation.hpp"

namespace velmora {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

WorktreeOrigin WorktreeOrigin::of(const std::string& path, const std::optional<std::string>& branch,
                                  const std::optional<std::string>& gitDir, const std::string& home,
                                  const UnusedFileSystem& fs) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto onBranch = [&](const char* prefix) { return branch && startsWith(*branch, prefix); };
    // Row order is the precedence. A worktree below ~/.codex/worktrees/ on branch claude/x is
    // given to codex, yet both labels are recorded.
    const struct Sign {
        bool matches;
        const char* label;
        WorktreeAgent agent;
    } signs[] = {
        {path.find("/.claude/worktrees/") != std::string::npos, ".claude/worktrees",
         WorktreeAgent::claudeCode},
        {startsWith(path, home + "/.claude-worktrees/"), "~/.claude-worktrees", WorktreeAgent::claudeCode},
        {gitDir && fs.fileExists(*gitDir + "/claude-desktop-worktree"), "Claude Desktop marker",
         WorktreeAgent::claudeCode},
        {startsWith(path, home + "/.codex/worktrees/"), "~/.codex/worktrees", WorktreeAgent::codex},
        {startsWith(path, home + "/.cursor/worktrees/"), "~/.cursor/worktrees", WorktreeAgent::cursor},
        {startsWith(path, home + "/conductor/workspaces/"), "~/conductor/workspaces",
         WorktreeAgent::conductor},
        {startsWith(name, "agent-"), "agent-* folder", WorktreeAgent::claudeCode},
        {onBranch("claude/"), "claude/* branch", WorktreeAgent::claudeCode},
        {onBranch("worktree-"), "worktree-* branch", WorktreeAgent::claudeCode},
        {onBranch("codex/"), "codex/* branch", WorktreeAgent::codex},
        {onBranch("cursor/"), "cursor/* branch", WorktreeAgent::cursor},
    };
    WorktreeOrigin origin;
    std::optional<WorktreeAgent> decided;
    for (const auto& sign : signs) {
        if (!sign.matches) continue;
        origin.provenance.emplace_back(sign.label);
        // Later matches still add their labels but cannot change the agent.
        if (!decided) decided = sign.agent;
    }
    // This fallback adds no label, so an empty provenance means that no sign matched.
    origin.agent = decided.value_or(WorktreeLocation::isTemporary(path) ? WorktreeAgent::agentScratch
                                                                        : WorktreeAgent::manual);
    return origin;
}

}  // namespace velmora
