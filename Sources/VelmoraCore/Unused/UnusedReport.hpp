// The result of one unused run: its summary and its items in the engine's
// order (largest first, then by path).
#pragma once

#include <vector>

#include "Model/UnusedItem.hpp"
#include "Model/UnusedRunSummary.hpp"

namespace velmora {

struct UnusedReport {
    UnusedRunSummary summary;
    std::vector<UnusedItem> items;

    bool operator==(const UnusedReport&) const = default;
};

}  // namespace velmora
