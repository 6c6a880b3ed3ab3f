// The plan of a page model's picks (Large Files, Ask's filter results),
// which the model builds on the state's worker pool: asked for, then waited
// for on the main thread; a plan that never lands throws, failing the test.
#pragma once

#include <optional>
#include <stdexcept>

#include <QTest>

#include "Action/ReclaimPlan.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

template <class Model>
std::optional<ReclaimPlan> plannedPicks(Model& model, VelmoraAppState& state) {
    std::optional<std::optional<ReclaimPlan>> answer;
    model.plan(state, [&](std::optional<ReclaimPlan> plan) { answer = std::move(plan); });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 30000))
        throw std::runtime_error("the plan of the picks did not land");
    return std::move(*answer);
}

}  // namespace velmora::test
