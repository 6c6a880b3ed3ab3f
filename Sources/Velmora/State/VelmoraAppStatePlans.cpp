// The application state's reclaim plans: every plan is built by the core plan
// builder over the current scan (the helpers only pick the selectors and
// narrow or re-tag the items) and reaches the review sheet through
// presentPlan, the one entry that lets a running cleanup win, applies the
// protected list read afresh and sets vanished items apart.
#include <algorithm>
#include <filesystem>
#include <map>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Platform/RandomUUID.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// The text a developer-cache row stores for a plan item's URL.
std::string storedPathOf(const ReclaimPlanItem& item) {
    if (const auto path = item.filePath()) return DevCacheRecord::storedPath(*path);
    return DevCacheRecord::storedPath(item.path);
}

// The path of a file URL, or the URL itself.
std::string urlPathOf(const ReclaimPlanItem& item) { return item.filePath().value_or(item.path); }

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

}  // namespace

void VelmoraAppState::presentPlan(const std::optional<ReclaimPlan>& plan) {
    if (plan) {
        if (const auto& running = ReclaimActivity::shared().runningSheet()) {
            setActiveSheet(*running);
            return;
        }
    }
    protection_->reload();
    if (!plan) return;
    // Plans the pages put together themselves pass the never-reclaimed rules
    // here too, so the sheet never shows such an item as planned.
    ReclaimPlan checked = neverReclaimed_.apply(*plan).applyingProtection(protection_->list());
    if (checked.items.empty()) {
        // A plan whose items were all left out still opens, to say why.
        if (checked.alreadyGone.empty() && checked.protectedItems.empty() && checked.neverReclaimed.empty())
            return;
    } else if (checked.items.size() <= existenceCheckLimit) {
        checked = checked.checkingExistence();
    }
    setActiveSheet(ActiveSheet{ActiveSheet::Plan{std::move(checked)}});
}

std::optional<std::string> VelmoraAppState::neverReclaimed(std::string_view path) const {
    auto refusal = neverReclaimed_.refusal(path);
    if (!refusal) return refusal;
    for (const auto& row : devCaches_) {
        if (row.path != path && row.path != DevCacheRecord::storedPath(path)) continue;
        for (const auto& item : ReclaimPlanBuilder::items(row)) {
            if (item.filePath() == path && !neverReclaimed_.refusal(item)) return std::nullopt;
        }
    }
    return refusal;
}

void VelmoraAppState::presentPlanAfter(std::chrono::milliseconds delay, ReclaimPlan plan) {
    planCall_ = afterDelay(delay, [this, plan = std::move(plan)] { presentPlan(plan); });
}

std::optional<ReclaimPlan> VelmoraAppState::planForDevCachePaths(const std::set<std::string>& paths) const {
    if (!currentScanId_ || paths.empty()) return std::nullopt;
    std::set<std::string> detectors;
    std::set<std::string> kept;
    for (const auto& row : devCaches_) {
        if (!paths.contains(row.path)) continue;
        detectors.insert(row.detectorName);
        const auto grouping = row.grouping();
        switch (grouping.kind) {
            case DevCacheRecord::Grouping::Kind::whole: kept.insert(row.path); break;
            case DevCacheRecord::Grouping::Kind::members:
                for (const auto& member : grouping.members) kept.insert(member.path);
                break;
            case DevCacheRecord::Grouping::Kind::unreadable: break;
        }
    }
    std::vector<ReclaimSelector> selectors;
    for (const auto& name : detectors) selectors.push_back(ReclaimSelector::devCache(name));
    ReclaimPlan built;
    try {
        built = ReclaimPlanBuilder(*store_).build(*currentScanId_, selectors);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A detector's selector brings all of its rows: keep the ones asked for.
    ReclaimPlan narrowed{built.id, built.scanId, built.createdAt, {}, {}, {}};
    for (auto& item : built.items) {
        if (kept.contains(storedPathOf(item))) narrowed.items.push_back(std::move(item));
    }
    for (auto& withheld : built.protectedItems) {
        if (kept.contains(storedPathOf(withheld.item))) narrowed.protectedItems.push_back(std::move(withheld));
    }
    for (auto& left : built.neverReclaimed) {
        if (kept.contains(DevCacheRecord::storedPath(left.path)))
            narrowed.neverReclaimed.push_back(std::move(left));
    }
    if (isEmpty(narrowed)) return std::nullopt;
    return narrowed;
}

VelmoraAppState::ReclaimableItems VelmoraAppState::reclaimableItems(
    const std::vector<std::pair<ReclaimableSource, std::string>>& rows,
    const std::function<bool(const std::string& path)>& keep) const {
    std::set<std::string> cacheKeys;
    std::vector<std::string> itemKeys;
    for (const auto& [source, planKey] : rows) {
        switch (source) {
            case ReclaimableSource::devCache:
            case ReclaimableSource::agentModel: cacheKeys.insert(planKey); break;
            case ReclaimableSource::unused:
            case ReclaimableSource::staleWorktree:
            case ReclaimableSource::buildOutput: itemKeys.push_back(planKey); break;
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

namespace {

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
        if (seen.insert(item.path + "|" + item.cleanCommand.jsonText()).second) kept.push_back(std::move(item));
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

std::optional<ReclaimPlan> VelmoraAppState::planForInvestigation(const FolderInvestigation& investigation) const {
    // A row may reach outside the folder: only its items inside count.
    auto found = reclaimableItems(keysOf(investigation.reclaimable),
                                  [&](const std::string& path) { return isUnder(path, investigation.path); });
    if (found.items.empty() && found.neverReclaimed.empty() && investigation.enclosing)
        return planForNodePath(investigation.path, investigation.totalBytes);
    return mergedPlan(found.scanId, std::move(found.items), std::move(found.neverReclaimed));
}

std::optional<ReclaimPlan> VelmoraAppState::planForGrowth(const GrowthExplanation& explanation) const {
    auto found = reclaimableItems(keysOf(explanation.reclaimable), {});
    return mergedPlan(found.scanId, std::move(found.items), std::move(found.neverReclaimed));
}

std::optional<DevCacheRecord> VelmoraAppState::devCache(const std::string& path) const {
    const DevCacheRecord* best = nullptr;
    for (const auto& row : devCaches_) {
        const auto grouping = row.grouping();
        bool candidate = false;
        switch (grouping.kind) {
            case DevCacheRecord::Grouping::Kind::whole:
                candidate = row.isAgentModelRow() ? path == row.path : isUnder(path, row.path);
                break;
            case DevCacheRecord::Grouping::Kind::members:
                candidate = path == row.path ||
                            std::any_of(grouping.members.begin(), grouping.members.end(), [&](const auto& member) {
                                return row.isAgentModelRow() ? path == member.path : isUnder(path, member.path);
                            });
                break;
            case DevCacheRecord::Grouping::Kind::unreadable: break;
        }
        if (candidate && (best == nullptr || row.path.size() > best->path.size())) best = &row;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

std::optional<ReclaimPlan> VelmoraAppState::planForNodePath(const std::string& path, std::int64_t allocSize) const {
    const auto row = devCache(path);
    if (!row) return std::nullopt;
    if (row->path == path) return planForDevCachePaths({path});
    if (row->isAgentModelRow()) {
        const auto members = row->members();
        if (std::none_of(members.begin(), members.end(), [&](const auto& member) { return member.path == path; })) {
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
    if (!currentScanId_) return std::nullopt;
    ReclaimPlan built;
    try {
        built = ReclaimPlanBuilder(*store_).build(*currentScanId_, {ReclaimSelector::path(ReclaimPlanItem::fileURL(path))});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const ReclaimSafety tier = reclaimSafetyFromRaw(row->safety).value_or(ReclaimSafety::confirm);
    for (auto& item : built.items) {
        item.sizeBytes = std::max(item.sizeBytes, allocSize);
        item.safety = tier;
        item.cleanCommand = CleanCommand::removeDirectory();
        item.source = ReclaimSource::devCache(row->detectorName);
    }
    return built;
}

std::optional<ReclaimPlan> VelmoraAppState::planForFiles(const std::vector<PlannedFile>& files) const {
    if (!currentScanId_ || files.empty()) return std::nullopt;
    std::vector<ReclaimSelector> selectors;
    std::map<std::string, std::int64_t> sizes;
    for (const auto& file : files) {
        selectors.push_back(ReclaimSelector::path(ReclaimPlanItem::fileURL(file.path)));
        auto [at, inserted] = sizes.emplace(file.path, file.allocSize);
        if (!inserted) at->second = std::max(at->second, file.allocSize);
    }
    ReclaimPlan built;
    try {
        built = ReclaimPlanBuilder(*store_).build(*currentScanId_, selectors);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (auto& item : built.items) {
        if (const auto size = sizes.find(urlPathOf(item)); size != sizes.end()) item.sizeBytes = size->second;
    }
    return built;
}

std::optional<ReclaimPlan> VelmoraAppState::planForProjectFolders(
    const std::vector<std::string>& paths, const std::map<std::string, std::int64_t>& sizes,
    const std::map<std::string, std::string>& labels) const {
    if (!currentScanId_ || paths.empty()) return std::nullopt;
    std::vector<ReclaimSelector> selectors;
    selectors.reserve(paths.size());
    for (const auto& path : paths) selectors.push_back(ReclaimSelector::path(ReclaimPlanItem::fileURL(path)));
    ReclaimPlan built;
    try {
        built = ReclaimPlanBuilder(*store_).build(*currentScanId_, selectors);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (auto& item : built.items) {
        const std::string path = urlPathOf(item);
        const auto size = sizes.find(path);
        item.sizeBytes = std::max(item.sizeBytes, size == sizes.end() ? std::int64_t{0} : size->second);
        item.cleanCommand = CleanCommand::removeDirectory();
        const auto label = labels.find(path);
        item.source = ReclaimSource::path(label != labels.end() ? label->second
                                                                : std::filesystem::path(path).filename().string());
    }
    if (isEmpty(built)) return std::nullopt;
    return built;
}

std::vector<DevCacheRecord> VelmoraAppState::autoTierCaches() const {
    std::vector<DevCacheRecord> rows;
    // No Docker prune while its engine is not running.
    const bool docker = docker_->offersPrunes();
    for (const auto& row : devCaches_) {
        if (!docker && row.detectorName == "Docker") continue;
        if (row.safety == "auto" && row.sizeBytes > 0) rows.push_back(row);
    }
    return rows;
}

std::int64_t VelmoraAppState::safeToReclaimBytes() const {
    std::int64_t bytes = 0;
    for (const auto& row : autoTierCaches()) {
        if (!protection_->list().rowState(row).isLocked()) bytes += row.sizeBytes;
    }
    return bytes;
}

std::optional<ReclaimPlan> VelmoraAppState::autoTierPlan() const {
    std::set<std::string> paths;
    for (const auto& row : autoTierCaches()) paths.insert(row.path);
    return planForDevCachePaths(paths);
}

}  // namespace velmora
