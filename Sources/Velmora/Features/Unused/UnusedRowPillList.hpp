// The pills under an Unused entry row's title, in the order they stand: the
// protection pill first, then by the entry's role what makes it risky, what
// keeps it, how sure the rule is and the signs of non-use (or, for git
// worktrees, who made it, what anchors its staleness or what keeps it, and
// the prune pill). The QML repeats these as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Features/Unused/UnusedPills.hpp"
#include "Protection/ProtectionRowState.hpp"
#include "Unused/UnusedEntry.hpp"
#include "UnusedValues/WorktreeAgent.hpp"

namespace velmora {

struct UnusedRowPill {
    enum class Kind {
        pill,        // a plain pill: `pill` holds its text, tone, symbol, opacity and help
        protection,  // the protection pill of `protection`
        agent,       // the badge of `agent`
    };
    Kind kind = Kind::pill;
    UnusedPill pill;
    ProtectionRowState protection = ProtectionRowState::free();
    WorktreeAgent agent = WorktreeAgent::manual;
    bool operator==(const UnusedRowPill&) const = default;
};

namespace UnusedRowPillList {

// `shortDate` writes a signal's date for its help.
std::vector<UnusedRowPill> of(const UnusedEntry& entry,
                              const std::function<std::string(UnusedDate)>& shortDate);

// The most blocker labels a worktree build entry shows, and the most detail
// lines of a label its help shows.
inline constexpr std::size_t buildBlockerPills = 2;
inline constexpr std::size_t helpLines = 3;

}  // namespace UnusedRowPillList

}  // namespace velmora
