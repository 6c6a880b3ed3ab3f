// The answer of a lookup of one application by bundle id or name.
#pragma once

#include <optional>
#include <vector>

#include "Query/AppCost.hpp"
#include "Query/QueryFileRow.hpp"

namespace velmora {

struct AppCostLookup {
    std::optional<AppCost> app;              // absent when the lookup settled on none
    std::vector<QueryFileRow> largestItems;  // of that application
    std::vector<AppCost> candidates;         // the other matches

    bool operator==(const AppCostLookup&) const = default;
};

}  // namespace velmora
