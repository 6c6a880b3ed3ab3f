/*
 * Gathers the standardized paths that unfinished runs name in an ordered set, then tests an item's
 * path against it as text. Both sides must be standardized the same way, or equal places would not
 * match.
 */
#include "Action/UnfinishedRuns.hpp"

#include "Action/SQLiteUndoLogStore.hpp"
#include "Model/StandardPath.hpp"

namespace velmora {

UnfinishedRuns::UnfinishedRuns(const std::vector<UndoLogEntry>& entries) {
    const auto add = [&](const ReclaimPlanItem& item) {
        if (const auto path = item.filePath()) places_.insert(StandardPath::standardized(*path));
    };
    for (const auto& entry : entries) {
        for (const auto& item : entry.succeededItems) add(item);
        for (const auto& failure : entry.failedItems) add(failure.item);
    }
}

UnfinishedRuns UnfinishedRuns::ofScan(IndexStore& store, const std::string& scanId) {
    return UnfinishedRuns(SQLiteUndoLogStore(store).unfinished(scanId));
}

bool UnfinishedRuns::touch(const ReclaimPlanItem& item) const {
    if (places_.empty()) return false;
    const auto found = item.filePath();
    if (!found) return false;
    const std::string path = StandardPath::standardized(*found);
    // The place itself or a folder around it.
    for (auto end = path.size(); end != std::string::npos && end > 0; end = path.rfind('/', end - 1)) {
        // For "/a/b/c" this looks up "/a/b/c", "/a/b" and "/a".
        if (places_.contains(std::string_view(path).substr(0, end))) return true;
    }
    // Root needs its own answer: the prefix built below would be "//".
    if (path == "/") return true;
    // A place inside it: the first place after "<path>/" in order.
    const std::string inside = path + "/";
    // The trailing slash keeps "/a/bc" from counting as inside "/a/b".
    const auto next = places_.lower_bound(inside);
    return next != places_.end() && next->starts_with(inside);
}

}  // namespace velmora
