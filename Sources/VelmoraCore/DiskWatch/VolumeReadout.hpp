// The raw capacity figures of one volume as a volume reader gives them,
// before they are checked and clamped into a sample.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct VolumeReadout {
    std::string volumeUUID;
    std::string name;  // the display name; it does not enter the sample
    std::int64_t totalBytes = 0;
    std::int64_t availableImportant = 0;
    std::int64_t availableRaw = 0;
    // Used space as df counts it (blocks not free, so root's reserve is not
    // used); absent when the reader cannot tell.
    std::optional<std::int64_t> usedBytes{};

    bool operator==(const VolumeReadout&) const = default;
};

}  // namespace velmora
