/*
 * Runs each distinct pick through the single-item planner and gathers the results into one plan,
 * with a refusal for each pick that gets none. Picks in apps and libraries are turned away before
 * the planner is asked. Refusals go into the result's own list and, when a plan is made, also
 * among its left-out paths with their message. The plan exists only if a scan is known and at
 * least one item is planned or withheld.
 */
#include "LargeFiles/LargeFilesPlanner.hpp"

#include <chrono>
#include <set>

#include "LargeFiles/LargeFilesRules.hpp"
#include "Protection/ProtectionVerdict.hpp"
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
    std::vector<ProtectedPlanItem> protectedItems;
    std::optional<std::string> resolvedScan = scanId;
    for (const auto& pick : picks) {
        // The first pick of a path wins; a repeat is dropped along with its own byte count and
        // gets no refusal.
        if (!seenPicks.insert(pick.path).second) continue;
        if (auto kind = LargeFilesRules::listOnlyKind(pick.path)) {
            result.refused.push_back({pick.path, *kind == LargeFileKind::app ? LargeFilesRefusal::app()
                                                                             : LargeFilesRefusal::library()});
            continue;
        }
        auto single = planner_.plan(scanId, pick.path, pick.bytes, devCaches, unusedItems);
        if (single.refusal()) {
            // A withheld item is gathered besides the refusal because it alone can bring about a
            // plan when no pick could be planned.
            if (auto held = withheld(scanId, pick, *single.refusal())) protectedItems.push_back(std::move(*held));
            result.refused.push_back({pick.path, LargeFilesRefusal::item(*single.refusal())});
            continue;
        }
        const ReclaimPlan& planned = *single.plan();
        // When the caller names no scan, the plan takes the one the single-item planner settled
        // on; of several planned picks, the last one's counts.
        resolvedScan = planned.scanId;
        for (const auto& item : planned.items) {
            if (seenItems.insert(item.path).second) items.push_back(item);
        }
        leftOut.insert(leftOut.end(), planned.neverReclaimed.begin(), planned.neverReclaimed.end());
    }
    if (resolvedScan && (!items.empty() || !protectedItems.empty())) {
        result.plan = ReclaimPlan{randomUUIDText(), *resolvedScan,   std::chrono::system_clock::now(),
                                  std::move(items), {},              std::move(protectedItems),
                                  std::move(leftOut)};
        // The review names the picks it does not hold.
        for (const auto& refusal : result.refused)
            result.plan->leftOut.push_back({refusal.path, refusal.reason.message()});
    }
    return result;
}

std::optional<ProtectedPlanItem> LargeFilesPlanner::withheld(const std::optional<std::string>& scanId,
                                                             const Pick& pick,
                                                             const SingleItemRefusal& refusal) const {
    using Kind = SingleItemRefusal::Kind;
    // Only the two protection refusals can become withheld items, and the item is looked up in a
    // given scan, so without a scan id there is none.
    if (!scanId || (refusal.kind() != Kind::userProtected && refusal.kind() != Kind::holdsProtected))
        return std::nullopt;
    auto item = planner_.pathItem(*scanId, pick.path);
    if (!item) return std::nullopt;
    const ProtectionVerdict verdict = refusal.kind() == Kind::userProtected
                                          ? ProtectionVerdict::inside(refusal.payload())
                                          : ProtectionVerdict::holds(refusal.payload());
    return ProtectedPlanItem(std::move(*item), verdict);
}

}  // namespace velmora
