// What the duplicate planner makes of the user's choices: the reclaim plan
// (none when no file passed) and the files it left out, each with why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"

namespace velmora {

struct DuplicatePlan {
    struct Refusal {
        std::string path;    // as the group lists it
        std::string reason;  // one sentence
        bool operator==(const Refusal&) const = default;
    };

    std::optional<ReclaimPlan> plan;
    std::vector<Refusal> refused;

    bool operator==(const DuplicatePlan&) const = default;
};

}  // namespace velmora
