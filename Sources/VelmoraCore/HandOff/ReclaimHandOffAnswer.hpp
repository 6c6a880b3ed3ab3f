// The answer to one hand-off request: a plan that opened, or a refusal; both
// with the paths that were left out on the way.
#pragma once

#include <optional>
#include <vector>

#include "HandOff/ReclaimHandOffLeftOut.hpp"
#include "HandOff/ReclaimHandOffOpened.hpp"
#include "HandOff/ReclaimHandOffRefusal.hpp"

namespace velmora {

struct ReclaimHandOffAnswer {
    std::optional<ReclaimHandOffOpened> opened;    // set for an opened plan
    std::optional<ReclaimHandOffRefusal> refusal;  // set for a refusal
    std::vector<ReclaimHandOffLeftOut> leftOut;

    static ReclaimHandOffAnswer openedPlan(ReclaimHandOffOpened opened,
                                           std::vector<ReclaimHandOffLeftOut> leftOut) {
        return {std::move(opened), std::nullopt, std::move(leftOut)};
    }
    static ReclaimHandOffAnswer refused(ReclaimHandOffRefusal refusal,
                                        std::vector<ReclaimHandOffLeftOut> leftOut = {}) {
        return {std::nullopt, std::move(refusal), std::move(leftOut)};
    }

    bool operator==(const ReclaimHandOffAnswer&) const = default;
};

}  // namespace velmora
