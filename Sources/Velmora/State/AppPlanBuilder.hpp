// The application's reclaim plans of one scan, built from values the
// application state copies on the main thread (its store, the current scan
// and that scan's developer-cache rows) so that they can be built on the
// worker pool: they read the index, so never on the GUI thread. Every plan
// comes from the core plan builder over the index (these helpers only pick the
// selectors and narrow or re-tag the items), with the builder's
// never-reclaimed rules and the protected list read afresh beside the index.
// A failed read of the index gives no plan. Copies are independent; a copy
// may be used on any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora {

struct GrowthExplanation;
class IndexStore;

class AppPlanBuilder {
public:
    struct PlannedFile {
        std::string path;
        std::int64_t allocSize = 0;
    };

    AppPlanBuilder(std::shared_ptr<IndexStore> store, std::optional<std::string> scanId,
                   std::vector<DevCacheRecord> devCaches);

    const std::optional<std::string>& scanId() const { return scanId_; }

    // The row of `rows` that is, or holds, the path (the longest such path).
    static std::optional<DevCacheRecord> devCacheIn(const std::vector<DevCacheRecord>& rows,
                                                    const std::string& path);

    // The plan of the developer-cache rows at these paths: their detectors'
    // plans narrowed to the rows (or members) asked for; none without a scan,
    // paths or anything planned.
    std::optional<ReclaimPlan> planForDevCachePaths(const std::set<std::string>& paths) const;
    // The plan of a node inside a developer cache: the row's plan at its own
    // path, one member of an agent-model row, else the node's path as one
    // item re-tagged as the row's (its safety, a folder removal, at least the
    // node's size); none outside a developer cache.
    std::optional<ReclaimPlan> planForNodePath(const std::string& path, std::int64_t allocSize) const;
    // The plan of chosen files, each sized as listed (the larger size of a
    // path listed twice).
    std::optional<ReclaimPlan> planForFiles(const std::vector<PlannedFile>& files) const;
    // The plan of re-checked project build folders, in the given order: each
    // item moves its folder to the Trash, sized at least as measured and
    // labelled from `labels` (the path's last component without an entry).
    // None without a scan or paths, or when nothing, not even a protected
    // item, was planned.
    std::optional<ReclaimPlan> planForProjectFolders(const std::vector<std::string>& paths,
                                                     const std::map<std::string, std::int64_t>& sizes,
                                                     const std::map<std::string, std::string>& labels) const;
    // The plan of chosen unused paths (each path once, each item address
    // once); none without a scan, paths or a plan.
    std::optional<ReclaimPlan> planForUnusedPaths(const std::vector<std::string>& paths) const;
    // The plan of what the detectors marked reclaimable inside an investigated
    // folder: its developer-cache rows' items at or under the folder, then the
    // unused, stale-worktree and build-output items; with none of them, the
    // single-path plan of the folder when an item encloses it. Each address
    // with one clean command once; a new id; none when nothing is planned.
    std::optional<ReclaimPlan> planForInvestigation(const FolderInvestigation& investigation) const;
    // The plan of a growth explanation's reclaimable rows: the developer-cache
    // and agent-model rows' items, then the unused, stale-worktree and
    // build-output items (in row order). Each address with one clean command
    // once; a new id; none when nothing is planned.
    std::optional<ReclaimPlan> planForGrowth(const GrowthExplanation& explanation) const;

    // The plan a watch rule offers for its source (WatchRulePlan::build over
    // the scan's developer-cache rows); none without a scan.
    std::optional<ReclaimPlan> planForWatchRule(const std::string& source) const;

private:
    // The core builder's plan of the selectors over the scan; none when the
    // index cannot be read.
    std::optional<ReclaimPlan> planOf(const std::vector<ReclaimSelector>& selectors) const;
    // The plans of detector rows by their plan keys: developer caches and
    // agent models through planForDevCachePaths (only their items and
    // left-out items whose paths `keep` accepts), the others in order through
    // planForUnusedPaths. The scan is the first plan's; no scan without a plan.
    struct ReclaimableItems {
        std::optional<std::string> scanId;
        std::vector<ReclaimPlanItem> items;
        std::vector<LeftOutPath> neverReclaimed;
    };
    ReclaimableItems reclaimableItems(const std::vector<std::pair<ReclaimableSource, std::string>>& rows,
                                      const std::function<bool(const std::string& path)>& keep) const;

    std::shared_ptr<IndexStore> store_;
    std::optional<std::string> scanId_;
    std::vector<DevCacheRecord> devCaches_;
};

}  // namespace velmora
