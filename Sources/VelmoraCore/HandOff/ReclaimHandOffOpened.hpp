// What an agent is told about a plan that opened for the user's review.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Action/PlanTier.hpp"

namespace velmora {

struct ReclaimPlan;

struct ReclaimHandOffOpened {
    std::string planId;
    std::string scanId;
    std::int64_t itemCount = 0;
    std::int64_t totalBytes = 0;
    PlanTier tier = PlanTier::auto_;
    std::int64_t protectedCount = 0;
    std::int64_t alreadyGoneCount = 0;
    std::optional<std::string> appName;  // only for an application removal

    static ReclaimHandOffOpened from(const ReclaimPlan& plan,
                                     std::optional<std::string> appName = std::nullopt);

    bool operator==(const ReclaimHandOffOpened&) const = default;
};

}  // namespace velmora
