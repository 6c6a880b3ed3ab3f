#include "Model/DiskFigures.hpp"

#include <algorithm>

namespace velmora {

DiskFigures DiskFigures::make(std::int64_t total, std::int64_t available, std::optional<std::int64_t> used) {
    DiskFigures figures;
    if (total < 1) return figures;
    figures.totalBytes = total;
    // Available is clamped first, so an absurd figure cannot overflow the difference.
    const std::int64_t taken = used ? *used : total - std::clamp<std::int64_t>(available, 0, total);
    figures.usedBytes = std::clamp<std::int64_t>(taken, 0, total);
    figures.freeBytes = std::clamp<std::int64_t>(available, 0, total - figures.usedBytes);
    figures.reservedBytes = total - figures.usedBytes - figures.freeBytes;
    figures.usedFraction = static_cast<double>(figures.usedBytes) / static_cast<double>(total);
    return figures;
}

}  // namespace velmora
