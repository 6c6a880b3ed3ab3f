// The answer for one path: a plan with its route, or a refusal.
#pragma once

#include "Action/ReclaimPlan.hpp"
#include "Explain/SingleItemRefusal.hpp"
#include "Explain/SingleItemRoute.hpp"

namespace velmora {

class SingleItemPlanResult {
public:
    static SingleItemPlanResult planned(ReclaimPlan plan, SingleItemRoute route) {
        return SingleItemPlanResult(true, std::move(plan), std::move(route), SingleItemRefusal::noScan());
    }
    static SingleItemPlanResult refused(SingleItemRefusal refusal) {
        return SingleItemPlanResult(false, {}, {}, std::move(refusal));
    }

    // The plan and its route; null for a refusal.
    const ReclaimPlan* plan() const { return planned_ ? &plan_ : nullptr; }
    const SingleItemRoute* route() const { return planned_ ? &route_ : nullptr; }
    // The refusal; null for a plan.
    const SingleItemRefusal* refusal() const { return planned_ ? nullptr : &refusal_; }

    bool operator==(const SingleItemPlanResult&) const = default;

private:
    SingleItemPlanResult(bool planned, ReclaimPlan plan, SingleItemRoute route, SingleItemRefusal refusal)
        : planned_(planned), plan_(std::move(plan)), route_(std::move(route)), refusal_(std::move(refusal)) {}

    bool planned_;
    ReclaimPlan plan_;
    SingleItemRoute route_;
    SingleItemRefusal refusal_;
};

}  // namespace velmora
