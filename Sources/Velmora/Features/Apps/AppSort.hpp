// The Apps table's order: by name (the file manager's case-insensitive
// order), by binary or by total bytes, a stable sort ascending that is
// reversed whole for descending, so equal keys keep the state's order one way
// and its reverse the other; what a click on a column title does to the
// order; and the bar scale every row shares.
#pragma once

#include <vector>

#include "Model/AppRollup.hpp"

namespace velmora {

enum class SortKey { name, binary, size };

struct AppSort {
    SortKey key = SortKey::size;
    bool ascending = false;

    // The column's title clicked: the same column flips the direction; another
    // starts names from A and sizes from the largest.
    AppSort clicked(SortKey column) const;
    bool operator==(const AppSort&) const = default;
};

std::vector<AppRollup> sortedApps(const std::vector<AppRollup>& rollups, AppSort sort);
// The largest total among the rollups, 1 without any.
double barScale(const std::vector<AppRollup>& rollups);

}  // namespace velmora
