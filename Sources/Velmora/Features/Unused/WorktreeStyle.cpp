// Worktree evidence styles and the agent badges.
#include "Features/Unused/WorktreeStyle.hpp"

namespace velmora {

AgentBadgeStyle AgentBadgeStyle::of(WorktreeAgent agent) {
    switch (agent) {
        case WorktreeAgent::claudeCode: return {"Claude Code", "agentClaudeText", "agentClaude", 0.16};
        case WorktreeAgent::codex: return {"Codex", "accentText", "accentSoft", 1.0};
        case WorktreeAgent::cursor: return {"Cursor", "accentText", "accentSoft", 1.0};
        case WorktreeAgent::conductor: return {"Conductor", "accentText", "accentSoft", 1.0};
        case WorktreeAgent::agentScratch: return {"Agent scratch", "warnText", "warn", 0.12};
        case WorktreeAgent::manual: return {"Manual", "fg2", "fill", 1.0};
    }
    return {"Manual", "fg2", "fill", 1.0};
}

namespace WorktreeStyle {

bool isAnchor(const UnusedSignal& signal) {
    const auto kind = signal.family();
    return kind == UnusedSignalFamily::worktreeMerged || kind == UnusedSignalFamily::worktreeRegistration;
}

std::optional<std::string> icon(UnusedSignalKind kind) {
    switch (kind) {
        case UnusedSignalKind::worktreeMergedAncestor:
        case UnusedSignalKind::worktreeSquashMerged: return "arrow.triangle.merge";
        case UnusedSignalKind::worktreeRemoteGone: return "icloud.slash";
        case UnusedSignalKind::worktreeOrphaned: return "link.badge.plus";
        case UnusedSignalKind::worktreeTempLocation: return "clock.badge.xmark";
        case UnusedSignalKind::worktreeIdle: return "moon.zzz";
        case UnusedSignalKind::worktreeAgentMade: return "sparkles";
        default: return std::nullopt;
    }
}

}  // namespace WorktreeStyle

}  // namespace velmora
