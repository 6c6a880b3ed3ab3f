// The free-space readings around one reclaim run: before it, right after it,
// and once the space released in the background has stopped rising.
#pragma once

#include <cstdint>
#include <optional>

#include "Ledger/FreeSpaceReading.hpp"

namespace velmora {

struct FreeSpaceMeasurement {
    FreeSpaceReading before;
    std::optional<FreeSpaceReading> after;    // absent until the run ended
    std::optional<FreeSpaceReading> settled;  // absent until settling ended

    // settled, else after, else before.
    const FreeSpaceReading& latest() const;
    // latest minus before; absent while there is no after reading.
    std::optional<std::int64_t> gainBytes() const;
    // After present and settled absent: free space is still being read again.
    bool isSettling() const { return after.has_value() && !settled.has_value(); }
    // The larger of the before and the latest reading's purgeable bytes.
    std::int64_t purgeableBytes() const;

    bool operator==(const FreeSpaceMeasurement&) const = default;
};

}  // namespace velmora
