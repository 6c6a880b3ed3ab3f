// The Apps table's order and bar scale.
#include "Features/Apps/AppSort.hpp"

#include <algorithm>

#include "Platform/NaturalOrder.hpp"
#include "State/AppSourceSlice.hpp"

namespace velmora {

// A click on the current column flips its direction; another column starts ascending for names and
// descending for sizes. From size descending, clicking size gives size ascending, and clicking
// name gives name ascending.
AppSort AppSort::clicked(SortKey column) const {
    if (column == key) return {key, !ascending};
    return {column, column == SortKey::name};
}

std::vector<AppRollup> sortedApps(const std::vector<AppRollup>& rollups, AppSort sort) {
    std::vector<AppRollup> sorted = rollups;
    switch (sort.key) {
        case SortKey::name: {
            const NaturalOrder order;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const AppRollup& a, const AppRollup& b) {
                return order.less(a.displayName, b.displayName);
            });
            break;
        }
        case SortKey::binary: {
            // Read each breakdown once, not once per comparison.
            std::vector<std::pair<std::int64_t, std::size_t>> keys;
            // Pairs each size with its position in `sorted`, which must stay untouched until the
            // rows are copied out below. Only sizes are compared, so ties keep their input order.
            for (std::size_t index = 0; index < sorted.size(); ++index) keys.emplace_back(binaryBytes(sorted[index]), index);
            std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<AppRollup> byBinary;
            for (const auto& [bytes, index] : keys) byBinary.push_back(sorted[index]);
            sorted = std::move(byBinary);
            break;
        }
        case SortKey::size:
            std::stable_sort(sorted.begin(), sorted.end(), [](const AppRollup& a, const AppRollup& b) {
                return a.totalAllocSize < b.totalAllocSize;
            });
            break;
    }
    // Every case above sorts ascending, and descending is the reverse, so equal rows then appear
    // in the opposite of their input order.
    if (!sort.ascending) std::reverse(sorted.begin(), sorted.end());
    return sorted;
}

double barScale(const std::vector<AppRollup>& rollups) {
    double scale = 0;
    for (const auto& rollup : rollups) scale = std::max(scale, static_cast<double>(rollup.totalAllocSize));
    // An empty list or one with only zero sizes gives 1.0, so callers can divide by the result.
    return scale > 0 ? scale : 1.0;
}

}  // namespace velmora
