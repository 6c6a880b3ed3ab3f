/*
 * Turns raw volume sizes into the figures shown to users and reads them from the running system.
 * usedBytes() goes through figures(), so both give the same number.
 */
#include "Volumes/VolumeCapacity.hpp"

#include <algorithm>

#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

std::optional<DiskFigures> VolumeCapacity::figures() const {
    std::optional<std::int64_t> used;
    // With a total of 100, free 120 gives used 0 and free -5 gives used 100. The inner max keeps
    // the upper bound at 0 for a negative total, because clamp needs its low bound not to exceed
    // the high one.
    if (freeBytes)
        used = totalBytes - std::clamp<std::int64_t>(*freeBytes, 0, std::max<std::int64_t>(totalBytes, 0));
    return DiskFigures::make(totalBytes, availableBytes, used);
}

std::optional<std::int64_t> VolumeCapacity::usedBytes() const {
    const auto disk = figures();
    if (!disk) return std::nullopt;
    return disk->usedBytes;
}

std::optional<VolumeCapacity> VolumeCapacity::current(const std::string& path) {
    return LiveMountedVolumes().capacity(path);
}

std::optional<VolumeCapacity> VolumeCapacity::startupVolume(const std::string& home) {
    auto volume = current(home);
    if (volume) volume->name = startupVolumeName;
    return volume;
}

}  // namespace velmora
