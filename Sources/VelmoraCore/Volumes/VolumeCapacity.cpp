#include "Volumes/VolumeCapacity.hpp"

#include <algorithm>

#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

double VolumeCapacity::usedFraction() const {
    if (totalBytes < 1) return 0;
    double fraction = static_cast<double>(totalBytes - availableBytes) / static_cast<double>(totalBytes);
    return std::clamp(fraction, 0.0, 1.0);
}

std::optional<VolumeCapacity> VolumeCapacity::current(const std::string& path) {
    return LiveMountedVolumes().capacity(path);
}

}  // namespace velmora
