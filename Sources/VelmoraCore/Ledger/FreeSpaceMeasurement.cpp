/*
 * Derives the figures of a run from up to three readings, with latest choosing the one that the
 * gain and the purgeable bytes are based on.
 */
#include "Ledger/FreeSpaceMeasurement.hpp"

#include <algorithm>

namespace velmora {

const FreeSpaceReading& FreeSpaceMeasurement::latest() const {
    if (settled) return *settled;
    if (after) return *after;
    return before;
}

std::optional<std::int64_t> FreeSpaceMeasurement::gainBytes() const {
    // Without this test latest would fall back to before and report a gain of 0 for a run not yet
    // measured.
    if (!after) return std::nullopt;
    return latest().availableBytes - before.availableBytes;
}

std::int64_t FreeSpaceMeasurement::purgeableBytes() const {
    return std::max(before.purgeableBytes(), latest().purgeableBytes());
}

}  // namespace velmora
