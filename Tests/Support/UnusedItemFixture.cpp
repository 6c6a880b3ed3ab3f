/*
 * Builds items, signals and reports from fixed texts and dates, so tests can compare values
 * without reading the clock. worktreeItem starts from plainItem, then replaces the title and adds
 * the detail, so a change to plainItem's defaults reaches worktree items too. reportOf stamps its
 * report with the moment the item dates count from.
 */
#include "UnusedItemFixture.hpp"

#include <chrono>

namespace velmora::test {

UnusedDate fixtureDay(double days) {
    // Fractions count: fixtureDay(-0.5) is 43200 seconds earlier, the midnight that began the same
    // day.
    return UnusedDate(std::chrono::seconds(1709294400)) +
           std::chrono::duration_cast<UnusedDate::duration>(std::chrono::duration<double>(days * 86400.0));
}

UnusedSignal unusedSignal(std::optional<UnusedDate> date, UnusedSignalKind kind) {
    return {kind, UnusedVerdict::unused, date, "Not opened", "Spotlight", true, std::nullopt};
}

UnusedSignal blockerSignal(std::string detail, UnusedSignalKind kind,
                           std::optional<std::vector<std::string>> lines) {
    return {kind, UnusedVerdict::blocker, std::nullopt, std::move(detail), "git status",
            true, std::move(lines)};
}

UnusedItem plainItem(UnusedKind kind, std::string path, std::int64_t size, UnusedConfidence confidence,
                     ReclaimSafety safety) {
    UnusedItem item;
    item.title = "Item " + path;
    item.path = path;
    item.allocSize = size;
    item.kind = kind;
    item.signals = {unusedSignal(fixtureDay(-100))};
    item.confidence = confidence;
    item.suggestedAction = UnusedAction::trash(path);
    item.safety = safety;
    return item;
}

UnusedItem worktreeItem(WorktreeDetail::Role role, std::string repo, std::string worktree, std::int64_t size,
                        std::optional<std::string> path, std::optional<std::string> branch) {
    // The worktree and orphan roles keep this kind.
    UnusedKind kind = UnusedKind::staleWorktree;
    if (role == WorktreeDetail::Role::buildOutput || role == WorktreeDetail::Role::incrementalCache) {
        kind = UnusedKind::worktreeBuildOutput;
    } else if (role == WorktreeDetail::Role::pruneEntries) {
        kind = UnusedKind::prunableWorktree;
    }
    WorktreeDetail detail;
    detail.role = role;
    detail.repoPath = repo;
    detail.defaultBranch = "main";
    detail.worktreePath = role == WorktreeDetail::Role::pruneEntries ? repo : worktree;
    detail.branch = branch;
    detail.totalBytes = size;

    // A given path replaces only the item's own: buildOutput with worktree /w and path /w/target
    // is titled "Build /w/target", while its detail still names /w. The Trash action from
    // plainItem follows the item's path.
    UnusedItem item = plainItem(kind, path.value_or(detail.worktreePath), size);
    item.title = role == WorktreeDetail::Role::worktree || role == WorktreeDetail::Role::orphan
                     ? "Worktree " + worktree
                     : "Build " + item.path;
    item.worktree = detail;
    return item;
}

UnusedReport reportOf(const std::string& scanId, std::vector<UnusedItem> items) {
    UnusedReport report;
    report.summary.scanId = scanId;
    report.summary.computedAt = fixtureDay();
    // Counted before the move below, after which `items` no longer holds a dependable size.
    report.summary.itemCount = static_cast<std::int64_t>(items.size());
    report.items = std::move(items);
    return report;
}

}  // namespace velmora::test
