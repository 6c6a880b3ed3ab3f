// One reading of the Trash folders: a summary per folder and the largest
// entries across them.
#pragma once

#include <cstdint>
#include <vector>

#include "Model/Date.hpp"
#include "Trash/TrashItem.hpp"
#include "Trash/TrashLocationSummary.hpp"

namespace velmora {

struct TrashSnapshot {
    std::vector<TrashLocationSummary> locations;  // in the order the locations were read
    std::vector<TrashItem> items;                 // largest first, at most the item limit
    Date readAt{};

    // Over every entry, not only the listed items.
    std::int64_t totalBytes() const;
    std::int64_t itemCount() const;
    bool needsFullDiskAccess() const;

    // The value before the first reading.
    static TrashSnapshot empty() { return {{}, {}, distantPast()}; }

    bool operator==(const TrashSnapshot&) const = default;
};

}  // namespace velmora
