// The application's reclaim plans: every plan is built by the core plan
// builder over the scan (the helpers only pick the selectors and narrow or
// re-tag the items).
#include "State/AppPlanBuilder.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "Action/ReclaimPlanBuilder.hpp"
#include "DiskWatch/WatchRulePlan.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Platform/RandomUUID.hpp"

namespace velmora {

namespace {

// The text a developer-cache row stores for a plan item's URL.
std::string storedPathOf(const ReclaimPlanItem& item) {
    if (const auto path = item.filePath()) return DevCacheRecord::storedPath(*path);
    return DevCacheRecord::storedPath(item.path);
}

// The path of a file URL, or the URL itself.
std::string urlPathOf(const ReclaimPlanItem& item) {
    return item.filePath().value_or(item.path);
}

bool isUnder(const std::string& path, const std::string& folder) {
    if (path == folder) return true;
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.starts_with(prefix);
}

// Nothing to review: no item, none withheld and none left out.
bool isEmpty(const ReclaimPlan& plan) {
    return plan.items.empty() && plan.protectedItems.empty() && plan.neverReclaimed.empty();
}

// Each left-out path once, in order, after those already there.
void addLeftOut(std::vector<LeftOutPath>& into, std::vector<LeftOutPath> more) {
    for (auto& left : more) {
        if (std::find(into.begin(), into.end(), left) == into.end()) into.push_back(std::move(left));
    }
}

// A plan of the items, each address with one clean command once (the first
// kept), with the items left out as never reclaimed; none without a scan, or
// with neither items nor left-out ones.
std::optional<ReclaimPlan> mergedPlan(const std::optional<std::string>& scanId,
                                      std::vector<ReclaimPlanItem> items,
                                      std::vector<LeftOutPath> neverReclaimed) {
    if (!scanId || (items.empty() && neverReclaimed.empty())) return std::nullopt;
    std::set<std::string> seen;
    std::vector<ReclaimPlanItem> kept;
    for (auto& item : items)
        if (seen.insert(item.path + "|" + item.cleanCommand.jsonText()).second)
            kept.push_back(std::move(item));
    ReclaimPlan plan{randomUUIDText(), *scanId, std::chrono::system_clock::now(), std::move(kept), {}, {}};
    addLeftOut(plan.neverReclaimed, std::move(neverReclaimed));
    return plan;
}

template <class Rows>
std::vector<std::pair<ReclaimableSource, std::string>> keysOf(const Rows& rows) {
    std::vector<std::pair<ReclaimableSource, std::string>> keys;
    for (const auto& row : rows) keys.emplace_back(row.source, row.planKey);
    return keys;
}

}  // namespace

AppPlanBuilder::AppPlanBuilder(std::shared_ptr<IndexStore> store, std::optional<std::string> scanId,
                               std::vector<DevCacheRecord> devCaches)
    : store_(std::move(store)), scanId_(std::move(scanId)), devCaches_(std::move(devCaches)) {}

std::optional<DevCacheRecord> AppPlanBuilder::devCacheIn(const std::vector<DevCacheRecord>& rows,
                                                         const std::string& path) {
    const DevCacheRecord* best = nullptr;
    for (const auto& row : rows) {
        const auto grouping = row.grouping();
        bool candidate = false;
        switch (grouping.kind) {
            case DevCacheRecord::Grouping::Kind::whole:
                candidate = row.isAgentModelRow() ? path == row.path : isUnder(path, row.path);
                break;
            case DevCacheRecord::Grouping::Kind::members:
                candidate =
                    path == row.path ||
                    std::any_of(grouping.members.begin(), grouping.members.end(), [&](const auto& member) {
                        return row.isAgentModelRow() ? path == member.path : isUnder(path, member.path);
                    });
                break;
            case DevCacheRecord::Grouping::Kind::unreadable:
                break;
        }
        if (candidate && (best == nullptr || row.path.size() > best->path.size())) best = &row;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForDevCachePaths(const std::set<std::string>& paths) const {
    if (!scanId_ || paths.empty()) return std::nullopt;
    std::set<std::string> detectors;
    std::set<std::string> kept;
    for (const auto& row : devCaches_) {
        if (!paths.contains(row.path)) continue;
        detectors.insert(row.detectorName);
        const auto grouping = row.grouping();
        switch (grouping.kind) {
            case DevCacheRecord::Grouping::Kind::whole:
                kept.insert(row.path);
                break;
            case DevCacheRecord::Grouping::Kind::members:
                for (const auto& member : grouping.members) kept.insert(member.path);
                break;
            case DevCacheRecord::Grouping::Kind::unreadable:
                break;
        }
    }
    std::vector<ReclaimSelector> selectors;
    for (const auto& name : detectors) selectors.push_back(ReclaimSelector::devCache(name));
    auto found = planOf(selectors);
    if (!found) return std::nullopt;
    ReclaimPlan built = std::move(*found);
    // A detector's selector brings all of its rows: keep the ones asked for.
    ReclaimPlan narrowed{built.id, built.scanId, built.createdAt, {}, {}, {}};
    for (auto& item : built.items) {
        if (kept.contains(storedPathOf(item))) narrowed.items.push_back(std::move(item));
    }
    for (auto& withheld : built.protectedItems) {
        if (kept.contains(storedPathOf(withheld.item)))
            narrowed.protectedItems.push_back(std::move(withheld));
    }
    for (auto& left : built.neverReclaimed) {
        if (kept.contains(DevCacheRecord::storedPath(left.path)))
            narrowed.neverReclaimed.push_back(std::move(left));
    }
    if (isEmpty(narrowed)) return std::nullopt;
    return narrowed;
}

AppPlanBuilder::ReclaimableItems AppPlanBuilder::reclaimableItems(
    const std::vector<std::pair<ReclaimableSource, std::string>>& rows,
    const std::function<bool(const std::string& path)>& keep) const {
    std::set<std::string> cacheKeys;
    std::vector<std::string> itemKeys;
    for (const auto& [source, planKey] : rows) {
        switch (source) {
            case ReclaimableSource::devCache:
            case ReclaimableSource::agentModel:
                cacheKeys.insert(planKey);
                break;
            case ReclaimableSource::unused:
            case ReclaimableSource::staleWorktree:
            case ReclaimableSource::buildOutput:
                itemKeys.push_back(planKey);
                break;
        }
    }
    ReclaimableItems found;
    if (!cacheKeys.empty()) {
        if (auto caches = planForDevCachePaths(cacheKeys)) {
            found.scanId = caches->scanId;
            for (auto& item : caches->items)
                if (!keep || keep(urlPathOf(item))) found.items.push_back(std::move(item));
            for (auto& left : caches->neverReclaimed)
                if (!keep || keep(left.path)) found.neverReclaimed.push_back(std::move(left));
        }
    }
    if (!itemKeys.empty()) {
        if (auto unused = planForUnusedPaths(itemKeys)) {
            if (!found.scanId) found.scanId = unused->scanId;
            for (auto& item : unused->items) found.items.push_back(std::move(item));
            addLeftOut(found.neverReclaimed, std::move(unused->neverReclaimed));
        }
    }
    return found;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForInvestigation(
    const FolderInvestigation& investigation) const {
    // A row may reach outside the folder: only its items inside count.
    auto found = reclaimableItems(keysOf(investigation.reclaimable),
                                  [&](const std::string& path) { return isUnder(path, investigation.path); });
    if (found.items.empty() && found.neverReclaimed.empty() && investigation.enclosing)
        return planForNodePath(investigation.path, investigation.totalBytes);
    return mergedPlan(found.scanId, std::move(found.items), std::move(found.neverReclaimed));
}

std::optional<ReclaimPlan> AppPlanBuilder::planForGrowth(const GrowthExplanation& explanation) const {
    auto found = reclaimableItems(keysOf(explanation.reclaimable), {});
    return mergedPlan(found.scanId, std::move(found.items), std::move(found.neverReclaimed));
}

std::optional<ReclaimPlan> AppPlanBuilder::planForNodePath(const std::string& path,
                                                           std::int64_t allocSize) const {
    const auto row = devCacheIn(devCaches_, path);
    if (!row) return std::nullopt;
    if (row->path == path) return planForDevCachePaths({path});
    if (row->isAgentModelRow()) {
        const auto members = row->members();
        if (std::none_of(members.begin(), members.end(),
                         [&](const auto& member) { return member.path == path; })) {
            return std::nullopt;
        }
        auto plan = planForDevCachePaths({row->path});
        if (!plan) return std::nullopt;
        ReclaimPlan narrowed{plan->id, plan->scanId, plan->createdAt, {}, {}, {}};
        for (auto& item : plan->items) {
            if (urlPathOf(item) == path) narrowed.items.push_back(std::move(item));
        }
        for (auto& withheld : plan->protectedItems) {
            if (urlPathOf(withheld.item) == path) narrowed.protectedItems.push_back(std::move(withheld));
        }
        for (auto& left : plan->neverReclaimed) {
            if (left.path == path) narrowed.neverReclaimed.push_back(std::move(left));
        }
        if (isEmpty(narrowed)) return std::nullopt;
        return narrowed;
    }
    if (!scanId_) return std::nullopt;
    auto found = planOf({ReclaimSelector::path(ReclaimPlanItem::fileURL(path))});
    if (!found) return std::nullopt;
    ReclaimPlan built = std::move(*found);
    const ReclaimSafety tier = reclaimSafetyFromRaw(row->safety).value_or(ReclaimSafety::confirm);
    for (auto& item : built.items) {
        item.sizeBytes = std::max(item.sizeBytes, allocSize);
        item.safety = tier;
        item.cleanCommand = CleanCommand::removeDirectory();
        item.source = ReclaimSource::devCache(row->detectorName);
    }
    return built;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForFiles(const std::vector<PlannedFile>& files) const {
    if (!scanId_ || files.empty()) return std::nullopt;
    std::vector<ReclaimSelector> selectors;
    std::map<std::string, std::int64_t> sizes;
    for (const auto& file : files) {
        selectors.push_back(ReclaimSelector::path(ReclaimPlanItem::fileURL(file.path)));
        auto [at, inserted] = sizes.emplace(file.path, file.allocSize);
        if (!inserted) at->second = std::max(at->second, file.allocSize);
    }
    auto found = planOf(selectors);
    if (!found) return std::nullopt;
    ReclaimPlan built = std::move(*found);
    for (auto& item : built.items) {
        if (const auto size = sizes.find(urlPathOf(item)); size != sizes.end()) item.sizeBytes = size->second;
    }
    return built;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForProjectFolders(
    const std::vector<std::string>& paths, const std::map<std::string, std::int64_t>& sizes,
    const std::map<std::string, std::string>& labels) const {
    if (!scanId_ || paths.empty()) return std::nullopt;
    std::vector<ReclaimSelector> selectors;
    selectors.reserve(paths.size());
    for (const auto& path : paths) selectors.push_back(ReclaimSelector::path(ReclaimPlanItem::fileURL(path)));
    auto found = planOf(selectors);
    if (!found) return std::nullopt;
    ReclaimPlan built = std::move(*found);
    for (auto& item : built.items) {
        const std::string path = urlPathOf(item);
        const auto size = sizes.find(path);
        item.sizeBytes = std::max(item.sizeBytes, size == sizes.end() ? std::int64_t{0} : size->second);
        item.cleanCommand = CleanCommand::removeDirectory();
        const auto label = labels.find(path);
        item.source = ReclaimSource::path(
            label != labels.end() ? label->second : std::filesystem::path(path).filename().string());
    }
    if (isEmpty(built)) return std::nullopt;
    return built;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForUnusedPaths(const std::vector<std::string>& paths) const {
    if (!scanId_ || paths.empty()) return std::nullopt;
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const auto& path : paths) {
        if (seen.insert(path).second) unique.push_back(path);
    }
    ReclaimPlan plan;
    try {
        // No list given: the builder reads the protected list beside the index.
        plan = ReclaimPlanBuilder(*store_).buildUnused(*scanId_, unique);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::set<std::string> addresses;
    std::vector<ReclaimPlanItem> items;
    for (auto& item : plan.items) {
        if (addresses.insert(item.path).second) items.push_back(std::move(item));
    }
    plan.items = std::move(items);
    return plan;
}

std::optional<ReclaimPlan> AppPlanBuilder::planForWatchRule(const std::string& source) const {
    if (!scanId_) return std::nullopt;
    return WatchRulePlan::build(*store_, *scanId_, source, devCaches_);
}

std::optional<ReclaimPlan> AppPlanBuilder::planOf(const std::vector<ReclaimSelector>& selectors) const {
    try {
        return ReclaimPlanBuilder(*store_).build(*scanId_, selectors);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace velmora
