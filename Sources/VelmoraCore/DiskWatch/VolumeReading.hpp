// Where free-space samples get their figures: the running system (the disk
// watch's SystemVolumeReader) or a fixed reader in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/VolumeReadout.hpp"

namespace velmora {

class VolumeReading {
public:
    virtual ~VolumeReading() = default;
    // The readout of the volume that holds the path; nothing when the volume
    // cannot be read.
    virtual std::optional<VolumeReadout> read(const std::string& path) const = 0;
    // The newest id of the file-system event history; nothing when there is none.
    virtual std::optional<std::uint64_t> currentEventId() const = 0;
};

}  // namespace velmora
