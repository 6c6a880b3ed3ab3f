#include "LargeFiles/LargeFilesPlanner.hpp"

#include <chrono>
#include <set>

#include "LargeFiles/LargeFilesRules.hpp"
#include "Platform/RandomUUID.hpp"

namespace velmora {

LargeFilesPlanner::LargeFilesPlanner(IndexStore& store, std::string home, SingleItemPlanner::FileExists fileExists)
    : planner_(store, std::move(home), std::nullopt, std::move(fileExists)) {}

LargeFilesPlan LargeFilesPlanner::plan(const std::optional<std::string>& scanId, const std::vector<Pick>& picks,
                                       const std::vector<DevCacheRecord>& devCaches,
                                       const std::vector<UnusedItem>& unusedItems) const {
    LargeFilesPlan result;
    std::vector<ReclaimPlanItem> items;
    std::set<std::string> seenPicks;
    std::set<std::string> seenItems;
    std::vector<LeftOutPath> leftOut;
    std::optional<std::string> resolvedScan = scanId;
    for (const auto& pick : picks) {
        if (!seenPicks.insert(pick.path).second) continue;
        if (auto kind = LargeFilesRules::listOnlyKind(pick.path)) {
            result.refused.push_back({pick.path, *kind == LargeFileKind::app ? LargeFilesRefusal::app()
                                                                             : LargeFilesRefusal::library()});
            continue;
        }
        auto single = planner_.plan(scanId, pick.path, pick.bytes, devCaches, unusedItems);
        if (single.refusal()) {
            result.refused.push_back({pick.path, LargeFilesRefusal::item(*single.refusal())});
            continue;
        }
        const ReclaimPlan& planned = *single.plan();
        resolvedScan = planned.scanId;
        for (const auto& item : planned.items) {
            if (seenItems.insert(item.path).second) items.push_back(item);
        }
        leftOut.insert(leftOut.end(), planned.neverReclaimed.begin(), planned.neverReclaimed.end());
    }
    if (resolvedScan && !items.empty()) {
        result.plan = ReclaimPlan{
            randomUUIDText(),  *resolvedScan, std::chrono::system_clock::now(), std::move(items), {}, {},
            std::move(leftOut)};
    }
    return result;
}

}  // namespace velmora
