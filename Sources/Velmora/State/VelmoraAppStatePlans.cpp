// The application state's reclaim plans: every plan is built by the core plan
// builder over the current scan (AppPlanBuilder picks the selectors and
// narrows or re-tags the items; the pages build theirs on the worker pool
// through PlanReviews) and reaches the review sheet through presentPlan, the
// one entry that lets a running cleanup win, applies the protected list read
// afresh and sets vanished items apart.
#include "Action/ReclaimPlanBuilder.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "State/AppPlanBuilder.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

void VelmoraAppState::presentPlan(std::optional<ReclaimPlan> plan) {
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
    ReclaimPlan checked = neverReclaimed_.apply(std::move(*plan)).applyingProtection(protection_->list());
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

std::optional<DevCacheRecord> VelmoraAppState::devCache(const std::string& path) const {
    return AppPlanBuilder::devCacheIn(devCaches_, path);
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

}  // namespace velmora
