// One reading of a volume's free space: the figure the file manager shows,
// the volume's plain available figure, and when it was taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"

namespace velmora {

struct FreeSpaceReading {
    std::int64_t availableBytes = 0;                // available for important use
    std::optional<std::int64_t> rawAvailableBytes;  // absent when its read failed
    Date takenAt{};

    // Space counted as free although purgeable files still occupy it:
    // availableBytes minus the raw figure, 0 when not positive or unknown.
    // Always 0 on Linux, where both figures are the same.
    std::int64_t purgeableBytes() const;

    // A reading of the volume that holds the path, through the volume-capacity
    // service; absent when the volume's capacity cannot be read.
    static std::optional<FreeSpaceReading> current(const std::string& path);

    // {"availableBytes", "rawAvailableBytes" (when present), "takenAt" (the
    // index's date text)}; reading throws std::invalid_argument on anything else.
    nlohmann::json toJSON() const;
    static FreeSpaceReading fromJSON(const nlohmann::json& json);

    bool operator==(const FreeSpaceReading&) const = default;
};

}  // namespace velmora
