// The index store's operations on unused detection's tables: per scan, the
// items that passed the rule and the summary of the run that found them (a
// report replaces the scan's earlier one and prunes the results of scans that
// no longer have records); across scans, the worktrees the user keeps and the
// application launch log. Rows that do not decode are skipped on reading;
// reads fail with IndexStoreError::readFailed, writes with writeFailed.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"
#include "Unused/AppLaunchLog.hpp"
#include "Unused/UnusedReport.hpp"

namespace velmora {

class UnusedStore {
public:
    // Replaces the stored result of the report's scan in one transaction, then
    // drops the results of other scans that have a run row but no scan
    // records left. Paths and names are kept as their bytes, UTF-8 or not; an
    // item or note holding other text that is not UTF-8 (a signal's phrase, a
    // note's message) is left out with one line in `log`; the rest is
    // written. The run row keeps the summary's own counts.
    static void writeUnusedReport(IndexStore& store, const UnusedReport& report,
                                  const Logger& log = Logger::index());

    // The scan's items, largest first, equal sizes by path. A row with an
    // unknown kind, confidence or safety, or an action or signal list that
    // does not decode, is skipped; an unreadable worktree detail only leaves
    // the item without one.
    static std::vector<UnusedItem> unusedItems(IndexStore& store, const std::string& scanId);
    static std::vector<UnusedItem> unusedItems(SQLiteDatabase& db, const std::string& scanId);

    // The stored summary of the scan's run; nothing when none was stored.
    static std::optional<UnusedRunSummary> unusedRun(IndexStore& store, const std::string& scanId);

    // Keeping a kept worktree again only moves its date; forgetting one that
    // was never kept changes nothing.
    static void keepUnused(IndexStore& store, const std::string& repoPath, const std::string& path,
                           UnusedDate at);
    static void unkeepUnused(IndexStore& store, const std::string& repoPath, const std::string& path);
    // The keys (UnusedKeepKey) of every kept worktree.
    static std::set<std::string> keptUnused(IndexStore& store);

    // One launch, or one sighting of a running application: a new bundle id
    // starts at one; a known one keeps its first date and its path unless a
    // path is given, keeps the later last launch, and counts one more.
    static void recordAppLaunch(IndexStore& store, const std::string& bundleId,
                                const std::optional<std::string>& path, UnusedDate at);
    static AppLaunchLog appLaunchLog(IndexStore& store);
};

}  // namespace velmora
