// Facts for "/home/u/x" made by hand: a refusal, or a plan of one item of
// the given safety (none for a plan without items).
#pragma once

#include <optional>

#include "Features/Explain/ExplainFacts.hpp"

namespace velmora::test {

inline ExplainFacts refusedFacts(SingleItemRefusal refusal) {
    ExplainFacts facts;
    facts.path = "/home/u/x";
    facts.planResult = SingleItemPlanResult::refused(std::move(refusal));
    return facts;
}

inline ExplainFacts plannedFacts(std::optional<ReclaimSafety> safety) {
    ExplainFacts facts;
    facts.path = "/home/u/x";
    ReclaimPlan plan;
    if (safety) {
        ReclaimPlanItem item;
        item.path = ReclaimPlanItem::fileURL("/home/u/x");
        item.sizeBytes = 10;
        item.safety = *safety;
        plan.items = {item};
    }
    facts.planResult = SingleItemPlanResult::planned(plan, SingleItemRoute{});
    return facts;
}

}  // namespace velmora::test
