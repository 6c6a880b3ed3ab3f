/*
 * Derives from an entry's role and state the one item it stands for and the labels that say why it
 * is blocked, reading nothing but the entry.
 */
#include "Unused/UnusedEntry.hpp"

namespace velmora {

std::optional<UnusedItem> UnusedEntry::item() const {
    if (role != Role::item || items.empty()) return std::nullopt;
    return items.front();
}

std::vector<std::string> UnusedEntry::blockerLabels() const {
    // Protection hides every other reason: a protected entry whose items have two blocker signals
    // still gives one label.
    if (protection) return {protection->reason()};
    std::vector<std::string> labels;
    if (role == Role::worktreeKept && worktree) {
        if (isKept) return labels;
        for (const auto& label : worktree->blockerLabels()) labels.push_back(label.label);
        return labels;
    }
    for (const auto& item : items) {
        for (const auto& signal : item.blockers()) labels.push_back(signal.detail);
    }
    return labels;
}

}  // namespace velmora
