/*
 * Builds reclaim plans off the main thread and hands each one back while it still answers the
 * question asked. The inputs are copied from the state on the calling thread, the work runs
 * through runDetached, and a failure is logged and becomes an empty answer. A review adds a
 * generation number and a scan check on top of build, so when several overlap only the newest can
 * reach presentPlan.
 */
#include "State/PlanReviews.hpp"

#include <set>
#include <string>
#include <utility>

#include <QPointer>

#include "Platform/AppLog.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

PlanReviews::PlanReviews(VelmoraAppState& state) : QObject(&state), state_(state) {}

PlanReviews& PlanReviews::of(VelmoraAppState& state) {
    // The object tree serves as the registry: the constructor parents the instance to the state,
    // so later calls find it here and it is deleted together with the state.
    if (auto* found = state.findChild<PlanReviews*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
    return *new PlanReviews(state);
}

AppPlanBuilder PlanReviews::builder(const VelmoraAppState& state) {
    return AppPlanBuilder(state.sharedStore(), state.currentScanId(), state.devCaches());
}

void PlanReviews::build(const VelmoraAppState& state, Build build, QObject* context,
                        std::function<void(std::optional<ReclaimPlan>)> then) {
    // builder(state) is evaluated in the capture list, before the work is queued, so the worker
    // reads only the copy and not the state itself.
    runDetached(
        state.pool(), context, [build = std::move(build), plans = builder(state)] { return build(plans); },
        [then = std::move(then)](DetachedResult<std::optional<ReclaimPlan>> result) {
            if (!result) AppLog::error("Could not build the reclaim plan: " + result.error());
            then(std::move(result).valueOr(std::nullopt));
        });
}

void PlanReviews::buildPicks(VelmoraAppState& state, std::string home,
                             std::vector<LargeFilesPlanner::Pick> picks, QObject* context,
                             std::function<void(LargeFilesPlan)> then) {
    runDetached(
        state.pool(), context,
        [store = state.sharedStore(), home = std::move(home), scanId = state.currentScanId(),
         picks = std::move(picks), devCaches = state.devCaches(), unused = state.unusedItems()] {
            return LargeFilesPlanner(*store, home).plan(scanId, picks, devCaches, unused);
        },
        [target = QPointer<VelmoraAppState>(&state), scanId = state.currentScanId(),
         then = std::move(then)](DetachedResult<LargeFilesPlan> result) {
            // When the scan has changed, `then` is not called at all, unlike a review, which
            // reports dropped.
            if (!target || target->currentScanId() != scanId) return;
            if (!result) AppLog::error("Could not build the reclaim plan: " + result.error());
            then(std::move(result).valueOr(LargeFilesPlan{}));
        });
}

PlanReviews::Build PlanReviews::autoTier(const VelmoraAppState& state) {
    std::set<std::string> paths;
    for (const auto& row : state.autoTierCaches()) paths.insert(row.path);
    return
        [paths = std::move(paths)](const AppPlanBuilder& plans) { return plans.planForDevCachePaths(paths); };
}

void PlanReviews::review(Build build, std::function<void(Answer)> done) {
    // Two quick reviews take 1 and 2; whichever lands first, the answer of 1 finds generation_ at
    // 2 and is dropped.
    const std::uint64_t generation = ++generation_;
    PlanReviews::build(state_, std::move(build), this,
                       [this, generation, scanId = state_.currentScanId(),
                        done = std::move(done)](std::optional<ReclaimPlan> plan) {
                           // A newer review, or another scan opened meanwhile, wins.
                           if (generation != generation_ || state_.currentScanId() != scanId) {
                               if (done) done(Answer::dropped);
                               return;
                           }
                           // Read before the plan is moved into the next call. A missing plan is
                           // passed on too, and `done` then hears none.
                           const bool built = plan.has_value();
                           state_.presentPlan(std::move(plan));
                           if (done) done(built ? Answer::presented : Answer::none);
                       });
}

}  // namespace velmora
