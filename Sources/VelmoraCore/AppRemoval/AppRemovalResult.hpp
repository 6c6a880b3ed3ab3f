// What planning an application's removal answers: a plan or a refusal.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "AppRemoval/AppRemovalPlan.hpp"
#include "AppRemoval/AppRemovalRefusal.hpp"

namespace velmora {

struct AppRemovalResult {
    std::variant<AppRemovalPlan, AppRemovalRefusal> value;

    static AppRemovalResult planned(AppRemovalPlan plan) { return {std::move(plan)}; }
    static AppRemovalResult refused(AppRemovalRefusal refusal) { return {std::move(refusal)}; }

    // The carried plan; nothing for a refusal.
    std::optional<AppRemovalPlan> plan() const {
        if (const auto* p = std::get_if<AppRemovalPlan>(&value)) return *p;
        return std::nullopt;
    }
    // The carried refusal; nothing for a plan.
    std::optional<AppRemovalRefusal> refusal() const {
        if (const auto* r = std::get_if<AppRemovalRefusal>(&value)) return *r;
        return std::nullopt;
    }

    bool operator==(const AppRemovalResult&) const = default;
};

}  // namespace velmora
