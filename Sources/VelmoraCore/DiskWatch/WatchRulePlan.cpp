// Watch-rule plans: the auto part of one source's developer-cache rows.
#include "DiskWatch/WatchRulePlan.hpp"

#include <exception>
#include <limits>
#include <set>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Model/ReclaimSafety.hpp"

namespace velmora::WatchRulePlan {

namespace {

std::vector<DevCacheRecord> rowsOfTier(const std::string& source, const std::vector<DevCacheRecord>& records,
                                       ReclaimSafety tier) {
    std::vector<DevCacheRecord> result;
    for (const auto& record : records) {
        if (record.detectorName != source || record.sizeBytes <= 0) continue;
        if (reclaimSafetyFromRaw(record.safety) != tier) continue;
        if (record.grouping().kind == DevCacheRecord::Grouping::Kind::unreadable) continue;
        result.push_back(record);
    }
    return result;
}

// The location an item cleans, in the form a developer-cache row stores.
std::string storedLocation(const ReclaimPlanItem& item) {
    return DevCacheRecord::storedPath(item.filePath().value_or(item.path));
}

}  // namespace

std::vector<DevCacheRecord> rows(const std::string& source, const std::vector<DevCacheRecord>& records) {
    return rowsOfTier(source, records, ReclaimSafety::auto_);
}

std::int64_t confirmBytes(const std::string& source, const std::vector<DevCacheRecord>& records) {
    std::int64_t total = 0;
    for (const auto& record : rowsOfTier(source, records, ReclaimSafety::confirm)) {
        if (__builtin_add_overflow(total, record.sizeBytes, &total)) return std::numeric_limits<std::int64_t>::max();
    }
    return total;
}

std::optional<ReclaimPlan> build(IndexStore& store, const std::string& scanId, const std::string& source,
                                 const std::vector<DevCacheRecord>& records) {
    std::set<std::string> paths;
    for (const auto& row : rows(source, records)) {
        const auto grouping = row.grouping();
        if (grouping.kind == DevCacheRecord::Grouping::Kind::members) {
            for (const auto& member : grouping.members) paths.insert(DevCacheRecord::storedPath(member.path));
        } else {
            paths.insert(DevCacheRecord::storedPath(row.path));
        }
    }
    if (paths.empty()) return std::nullopt;
    ReclaimPlan built;
    try {
        built = ReclaimPlanBuilder(store).build(scanId, {ReclaimSelector::devCache(source)});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto kept = [&](const ReclaimPlanItem& item) {
        return item.safety == ReclaimSafety::auto_ && paths.contains(storedLocation(item));
    };
    std::vector<ReclaimPlanItem> items;
    for (const auto& item : built.items) {
        if (kept(item)) items.push_back(item);
    }
    std::vector<ProtectedPlanItem> withheld;
    for (const auto& entry : built.protectedItems) {
        if (kept(entry.item)) withheld.push_back(entry);
    }
    // A plan whose every item is withheld has nothing to clean.
    if (items.empty()) return std::nullopt;
    ReclaimPlan plan = built.replacingItems(std::move(items));
    plan.alreadyGone.clear();
    plan.protectedItems = std::move(withheld);
    return plan;
}

}  // namespace velmora::WatchRulePlan
