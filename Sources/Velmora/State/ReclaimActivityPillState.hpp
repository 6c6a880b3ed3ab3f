// What the toolbar's reclaim pill shows: a cleanup at work (its busy kind and
// its plan's size), or a finished run whose outcome the user has not seen
// (with whether its totals are still being updated). Compared by value: the
// pill animates each change.
#pragma once

#include <cstdint>
#include <variant>

#include "Action/ReclaimOutcome.hpp"
#include "State/ReclaimSession.hpp"

namespace velmora {

struct ReclaimActivityPillState {
    struct Working {
        ReclaimSession::Busy busy = ReclaimSession::Busy::running;
        std::int64_t plannedBytes = 0;
        bool operator==(const Working&) const = default;
    };
    struct Finished {
        ReclaimOutcome outcome;
        bool updatingTotals = false;
        bool operator==(const Finished&) const = default;
    };

    std::variant<Working, Finished> value;

    bool operator==(const ReclaimActivityPillState&) const = default;
};

}  // namespace velmora
