// Worktree evidence for the row pills: which signals anchor a worktree's
// staleness (the merged and registration families), the symbol a worktree
// signal kind shows (none for most), and the badge of who made a worktree.
#pragma once

#include <optional>
#include <string>

#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/WorktreeAgent.hpp"

namespace velmora {

// The agent badge: its label (never translated), the Theme colour of its text
// and the Theme colour of its fill with the fill's opacity.
struct AgentBadgeStyle {
    std::string label;
    std::string text;
    std::string fill;
    double fillOpacity = 1.0;
    bool operator==(const AgentBadgeStyle&) const = default;

    static AgentBadgeStyle of(WorktreeAgent agent);
};

namespace WorktreeStyle {

bool isAnchor(const UnusedSignal& signal);
std::optional<std::string> icon(UnusedSignalKind kind);

}  // namespace WorktreeStyle

}  // namespace velmora
