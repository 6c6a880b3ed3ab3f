// An agent's request to open a reclaim plan in the application. Only the
// selectors and the scan id are planned from; the texts travel along for the
// answer.
#pragma once

#include <string>
#include <vector>

#include "Action/ReclaimSelector.hpp"

namespace velmora {

struct ReclaimHandOffRequest {
    std::vector<ReclaimSelector> selectors;  // in the agent's order
    std::vector<std::string> specs;          // the selector texts as written, one per selector
    std::string scanId;                      // resolved by the caller

    bool operator==(const ReclaimHandOffRequest&) const = default;
};

}  // namespace velmora
