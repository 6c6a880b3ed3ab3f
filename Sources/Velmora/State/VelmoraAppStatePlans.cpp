// The application state's reclaim plans: every plan is built by the core plan
// builder over the current scan (AppPlanBuilder picks the selectors and
// narrows or re-tags the items; the pages build theirs on the worker pool
// through PlanReviews) and reaches the review sheet through presentPlan, the
// one entry that lets a running cleanup win, applies the protected list read
// afresh and sets vanished items apart.
#include <algorithm>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "State/AppPlanBuilder.hpp"
#include "State/DockerReclaimWatching.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Docker's prunes cannot run while its engine is not running: they are left
// out with that sentence, and the plan's other items still run.
ReclaimPlan leavingOutStoppedPrunes(ReclaimPlan plan, const DockerReclaimWatching& docker) {
    const auto source = ReclaimSource::devCache("Docker");
    const auto prune = [&](const ReclaimPlanItem& item) { return item.source == source; };
    if (std::none_of(plan.items.begin(), plan.items.end(), prune)) return plan;
    const auto line = docker.pruneRefusal(plan);
    if (!line) return plan;
    std::vector<ReclaimPlanItem> kept;
    for (auto& item : plan.items) {
        if (prune(item)) {
            plan.neverReclaimed.push_back({item.filePath().value_or(item.path), *line});
        } else {
            kept.push_back(std::move(item));
        }
    }
    plan.items = std::move(kept);
    return plan;
}

}  // namespace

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
    ReclaimPlan checked = leavingOutStoppedPrunes(neverReclaimed_.apply(std::move(*plan)), *docker_)
                              .applyingProtection(protection_->list());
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
