// A plan of the application state built the way the pages build theirs, on
// the state's worker pool, and waited for on the test's thread.
#pragma once

#include <optional>
#include <utility>

#include <QObject>
#include <QTest>

#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

inline std::optional<ReclaimPlan> built(const VelmoraAppState& state, PlanReviews::Build build) {
    QObject context;
    bool answered = false;
    std::optional<ReclaimPlan> plan;
    PlanReviews::build(state, std::move(build), &context, [&](std::optional<ReclaimPlan> answer) {
        plan = std::move(answer);
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 30000)) qWarning("the plan was not built in time");
    return plan;
}

}  // namespace velmora::test
