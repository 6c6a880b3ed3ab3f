// A rule's review: the window, its section and the rule's plan.
#include "Services/Watch/WatchRuleReview.hpp"

#include "DiskWatch/WatchRulePlan.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Services/Watch/WatchWindowing.hpp"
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
    const auto& scanId = state.currentScanId();
    if (!scanId) return;
    auto* rules = rulesOf(state);
    if (rules != nullptr) rules->setFocusSource(source);
    const auto plan = WatchRulePlan::build(state.store(), *scanId, source, state.devCaches());
    if (!plan) return;
    if (rules != nullptr)
        rules->notePlan(plan->id, source, WatchRulePlan::confirmBytes(source, state.devCaches()));
    state.presentPlan(plan);
}

void openGroup(const std::string& source, VelmoraAppState& state) {
    state.setActiveSheet(std::nullopt);
    selectDevCaches(state);
    if (auto* rules = rulesOf(state)) rules->setFocusSource(source);
}

}  // namespace velmora::WatchRuleReview
