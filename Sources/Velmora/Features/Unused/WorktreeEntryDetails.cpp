// The details of a stale worktrees page entry.
#include "Features/Unused/WorktreeEntryDetails.hpp"

#include <algorithm>
#include <filesystem>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::string worktreePathForPrune(const UnusedEntry& entry) {
    if (!entry.items.empty() && entry.items.front().worktree) return entry.items.front().worktree->repoPath;
    return entry.path;
}

std::string unusedItemListText(std::span<const UnusedItem> items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ", ";
        text += std::filesystem::path(item.path).filename().string() + " " + ByteUnits::format(item.allocSize, " ");
    }
    return text;
}

namespace {

void addWorktreeLines(WorktreeEntryDetails& details, const UnusedEntry& entry, const WorktreeRowModel& row,
                      const std::function<std::string(const std::string&)>& shortPath) {
    using Role = UnusedEntry::Role;
    if (entry.role == Role::worktreeBuild) {
        details.lines.push_back({L10n::tr("Trash"), unusedItemListText(entry.items), false, "fg2"});
        details.lines.push_back({L10n::tr("Stays"), "source files, commits, the worktree", false, "fg2"});
    } else if (entry.role == Role::wholeWorktree) {
        details.lines.push_back({L10n::tr("Runs"), row.removeCommand() + ", then git worktree prune", true, "fg2"});
        details.lines.push_back({L10n::tr("Keeps"), "the branch and every commit", false, "fg2"});
    }
    for (const auto& blocker : row.blockerLabels()) {
        const auto shown = std::min(blocker.lines.size(), UnusedItemDetails::shownItemLines);
        details.blockers.push_back({{L10n::tr("Kept"), blocker.label, false, "dangerText"},
                                    {blocker.lines.begin(), blocker.lines.begin() + static_cast<std::ptrdiff_t>(shown)}});
    }
    std::vector<UnusedItem> builds = row.builds;
    builds.insert(builds.end(), row.incrementals.begin(), row.incrementals.end());
    if (entry.role != Role::worktreeBuild && !builds.empty()) {
        details.build = UnusedDetailLine{L10n::tr("Build"), unusedItemListText(builds), false, "fg2"};
        details.buildInUse = std::any_of(builds.begin(), builds.end(), [](const auto& item) { return item.isBlocked(); });
    }
    details.place.push_back({L10n::tr("Path"), shortPath(row.detail.worktreePath), true, "fg2"});
    if (row.detail.role == WorktreeDetail::Role::worktree) {
        if (const auto recreate = row.detail.recreateCommand()) {
            details.place.push_back({L10n::tr("Re-create"), *recreate, true, "fg2"});
        }
    }
    details.hasButtons = true;
    details.revealPath = row.detail.worktreePath;
    details.copyCommand = row.removeCommand();
    const auto incrementals = row.clearableIncrementals();
    if (entry.role == Role::worktreeBuild && !incrementals.empty() && !row.clearable().empty()) {
        details.showsClearIncremental = true;
        std::int64_t bytes = 0;
        for (const auto& item : incrementals) {
            bytes += item.allocSize;
            details.clearIncrementalPaths.push_back(item.path);
        }
        details.clearIncrementalHelp = ByteUnits::format(bytes, " ");
    }
}

}  // namespace

WorktreeEntryDetails WorktreeEntryDetails::of(const UnusedEntry& entry,
                                              const std::function<std::string(const std::string&)>& shortPath) {
    WorktreeEntryDetails details;
    if (entry.role == UnusedEntry::Role::prune && !entry.items.empty()) {
        details.lines.push_back(
            {L10n::tr("Runs"), entry.items.front().suggestedAction.displayText(), true, "fg2"});
        details.lines.push_back({L10n::tr("Removes"),
                                 L10n::plural(entry.pruneCount, "{} registration whose folder is gone",
                                              "{} registrations whose folder is gone"),
                                 false, "fg2"});
        details.lines.push_back({L10n::tr("Repo"), shortPath(worktreePathForPrune(entry)), true, "fg2"});
    } else if (entry.worktree) {
        addWorktreeLines(details, entry, *entry.worktree, shortPath);
    }
    return details;
}

}  // namespace velmora
