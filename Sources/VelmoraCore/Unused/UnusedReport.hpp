// The result of one unused run: its summary and its items in the engine's
// order (largest first, then by path).
#pragma once

#include <vector>

#include "Unused/UnusedRunSummary.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

struct UnusedReport {
    UnusedRunSummary summary;
    std::vector<UnusedItem> items;

    bool operator==(const UnusedReport&) const = default;
};

}  // namespace velmora
