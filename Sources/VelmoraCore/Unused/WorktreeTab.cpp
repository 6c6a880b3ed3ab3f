/*
 * Maps each worktree tab to its stored name and its translated title through one table indexed by
 * the enum's numeric value.
 */
#include "Unused/WorktreeTab.hpp"

#include <cstddef>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct TabRow {
    std::string_view name;
    std::string_view title;  // English; the key of its translation
};

// The rows must stay in the enum's declaration order: a swapped row would give a tab another one's
// name and title, and a case without a row would make at() throw.
constexpr std::array<TabRow, 3> kTabRows{{
    {"remove", "Remove worktree"},
    {"freeBuild", "Free build folders"},
    {"nothingToDo", "Nothing to do"},
}};

}  // namespace

const std::array<WorktreeTab, 3>& allWorktreeTabs() {
    static const std::array<WorktreeTab, 3> all{WorktreeTab::remove, WorktreeTab::freeBuild,
                                                WorktreeTab::nothingToDo};
    return all;
}

std::string_view rawValue(WorktreeTab tab) {
    return kTabRows.at(static_cast<std::size_t>(tab)).name;
}

std::optional<WorktreeTab> worktreeTabFromRaw(std::string_view text) {
    for (std::size_t i = 0; i < kTabRows.size(); ++i) {
        // The row number is the tab's value: "freeBuild" matches at i = 1, which is
        // WorktreeTab::freeBuild.
        if (kTabRows[i].name == text) return static_cast<WorktreeTab>(i);
    }
    return std::nullopt;
}

std::string title(WorktreeTab tab) {
    return L10n::tr(kTabRows.at(static_cast<std::size_t>(tab)).title);
}

}  // namespace velmora
