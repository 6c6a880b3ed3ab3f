// A rule's review: the window, its section and the rule's plan.
#include "Services/Watch/WatchRuleReview.hpp"

#include "DiskWatch/WatchRulePlan.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::WatchRuleReview {

namespace {

void selectDevCaches(VelmoraAppState& state) {
    if (state.selectedTab() != AppTab::devCaches) state.setSelectedTab(AppTab::devCaches);
}

WatchRulesModel* rulesOf(VelmoraAppState& state) {
    auto* watch = DiskWatchController::of(state);
    return watch != nullptr ? &watch->rules() : nullptr;
}

}  // namespace

void open(const std::string& source, VelmoraAppState& state) {
    WatchWindowing::shared().showMainWindow();
    selectDevCaches(state);
    const auto scanId = state.currentScanId();
    if (!scanId) return;
    if (auto* rules = rulesOf(state)) rules->setFocusSource(source);
    // The plan reads the index: it is built on the worker pool and opens
    // when it lands, while its scan is still the current one.
    PlanReviews::build(
        state, [source](const AppPlanBuilder& plans) { return plans.planForWatchRule(source); }, &state,
        [source, scanId, &state](std::optional<ReclaimPlan> plan) {
            if (!plan || state.currentScanId() != scanId) return;
            if (auto* rules = rulesOf(state))
                rules->notePlan(plan->id, source, WatchRulePlan::confirmBytes(source, state.devCaches()));
            state.presentPlan(plan);
        });
}

void openGroup(const std::string& source, VelmoraAppState& state) {
    state.setActiveSheet(std::nullopt);
    selectDevCaches(state);
    if (auto* rules = rulesOf(state)) rules->setFocusSource(source);
}

}  // namespace velmora::WatchRuleReview
