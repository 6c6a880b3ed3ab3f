/*
 * Sums the per-folder summaries rather than the listed items, so entries cut off by the item limit
 * still count.
 */
#include "Trash/TrashSnapshot.hpp"

#include <algorithm>

namespace velmora {

std::int64_t TrashSnapshot::totalBytes() const {
    std::int64_t total = 0;
    for (const auto& summary : locations) total += summary.bytes;
    return total;
}

std::int64_t TrashSnapshot::itemCount() const {
    std::int64_t count = 0;
    for (const auto& summary : locations) count += summary.itemCount;
    return count;
}

// One folder that was refused is enough, even when the others were read.
bool TrashSnapshot::needsFullDiskAccess() const {
    return std::any_of(locations.begin(), locations.end(), [](const TrashLocationSummary& summary) {
        return summary.status.kind == TrashLocationSummary::Status::Kind::needsFullDiskAccess;
    });
}

}  // namespace velmora
