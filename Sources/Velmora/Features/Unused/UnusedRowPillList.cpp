// The row pills of each entry role.
#include "Features/Unused/UnusedRowPillList.hpp"

#include <algorithm>

#include "Features/Unused/WorktreeStyle.hpp"
#include "Model/L10n.hpp"

namespace velmora::UnusedRowPillList {

namespace {

// Builds the pills of an entry row by appending to one vector, so the order of the calls is the
// order on screen. `of` puts the protection pill first, then switches on the entry's role and
// leaves items and whole worktrees to their helpers. An entry that lacks the item or worktree its
// role calls for gets no pills beyond protection.
UnusedRowPill plain(std::string text, std::string tone, std::string symbol = {}, std::string help = {}) {
    UnusedRowPill made;
    made.pill = {std::move(text), std::move(tone), std::move(symbol), 1.0, std::move(help)};
    return made;
}

UnusedRowPill badge(const WorktreeRowModel& row) {
    UnusedRowPill made;
    made.kind = UnusedRowPill::Kind::agent;
    made.agent = row.detail.agent;
    return made;
}

// Lines joined with line breaks.
std::string joined(const std::vector<std::string>& lines, std::size_t most) {
    std::string text;
    // The break goes before every line but the first: a, b, c, d with `most` 3 gives a, b and c
    // with two breaks and none at the end.
    for (std::size_t i = 0; i < std::min(most, lines.size()); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

void addBlockers(std::vector<UnusedRowPill>& pills, const UnusedItem& item) {
    for (const auto& blocker : item.blockers()) pills.push_back(plain(blocker.detail, "danger"));
}

void addItemPills(std::vector<UnusedRowPill>& pills, const UnusedItem& item,
                  const std::function<std::string(UnusedDate)>& shortDate) {
    if (item.safety == ReclaimSafety::destructive) {
        pills.push_back(plain(L10n::tr("destructive"), "danger", "exclamationmark.triangle.fill"));
    }
    addBlockers(pills, item);
    UnusedRowPill confidence;
    confidence.pill = UnusedPills::confidence(item.confidence);
    pills.push_back(confidence);
    for (const auto& signal : item.signals) {
        // Blockers have their danger pills from addBlockers above. UnusedPills::signal would draw
        // them grey, like mere context at full opacity.
        if (signal.verdict == UnusedVerdict::blocker) continue;
        UnusedRowPill made;
        made.pill = UnusedPills::signal(signal, shortDate);
        pills.push_back(made);
    }
}

void addWholeWorktreePills(std::vector<UnusedRowPill>& pills, const WorktreeRowModel& row) {
    pills.push_back(badge(row));
    if (row.detail.role == WorktreeDetail::Role::orphan) pills.push_back(plain(L10n::tr("Orphan"), "warn"));
    for (const auto& signal : row.evidence()) {
        // The limit is the list's own size, so no item is cut, unlike the blocker help further
        // down. The source is the help only when the signal has no list.
        const std::string help = signal.items ? joined(*signal.items, signal.items->size()) : signal.source;
        pills.push_back(plain(signal.detail, WorktreeStyle::isAnchor(signal) ? "ok" : "grey",
                              WorktreeStyle::icon(signal.kind).value_or(std::string()), help));
    }
}

}  // namespace

std::vector<UnusedRowPill> of(const UnusedEntry& entry,
                              const std::function<std::string(UnusedDate)>& shortDate) {
    std::vector<UnusedRowPill> pills;
    // One pill covers both cases. An entry that is itself protected shows as locked even if parts
    // were dropped too; the count is used only for an entry without its own protection.
    if (entry.protection || entry.protectedDropped > 0) {
        UnusedRowPill made;
        made.kind = UnusedRowPill::Kind::protection;
        made.protection = entry.protection ? ProtectionRowState::locked(*entry.protection)
                                           : ProtectionRowState::partial(entry.protectedDropped);
        pills.push_back(made);
    }
    using Role = UnusedEntry::Role;
    switch (entry.role) {
        case Role::item:
            if (const auto item = entry.item()) addItemPills(pills, *item, shortDate);
            break;
        case Role::wholeWorktree:
            if (entry.worktree) addWholeWorktreePills(pills, *entry.worktree);
            break;
        case Role::worktreeBuild:
            if (!entry.worktree) break;
            pills.push_back(badge(*entry.worktree));
            {
                // The braces around this block are needed: C++ does not let a later case label
                // jump past the initialisation of `labels`.
                const auto labels = entry.worktree->blockerLabels();
                // With five labels only the first two get a pill, and each pill's help has at most
                // three lines. Labels past the limit leave no trace in the row.
                for (std::size_t i = 0; i < std::min(buildBlockerPills, labels.size()); ++i) {
                    pills.push_back(plain(L10n::tr("Kept: ") + labels[i].label, "danger", {},
                                          joined(labels[i].lines, helpLines)));
                }
            }
            break;
        case Role::prune:
            pills.push_back(plain(L10n::tr("git worktree prune"), "grey", "scissors"));
            // Only the first item's blockers are shown. The check matters because front() on an
            // empty vector is undefined.
            if (!entry.items.empty()) addBlockers(pills, entry.items.front());
            break;
        case Role::worktreeKept:
            if (!entry.worktree) break;
            pills.push_back(badge(*entry.worktree));
            // The user's own choice stands in for the blockers: the break leaves the switch before
            // their labels are added.
            if (entry.isKept) {
                pills.push_back(plain(L10n::tr("Kept by you"), "grey", "eye.slash"));
                break;
            }
            // All labels are shown here, without the limit of a build row or its "Kept: " prefix;
            // only the help lines are cut.
            for (const auto& label : entry.worktree->blockerLabels()) {
                pills.push_back(plain(label.label, "danger", {}, joined(label.lines, helpLines)));
            }
            break;
    }
    return pills;
}

}  // namespace velmora::UnusedRowPillList
