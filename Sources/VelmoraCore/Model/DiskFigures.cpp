#include "Model/DiskFigures.hpp"

#include <algorithm>

namespace velmora {

std::optional<DiskFigures> DiskFigures::make(std::int64_t total, std::int64_t available,
                                             std::optional<std::int64_t> used) {
    if (total < 1) return DiskFigures{};
    if (!used) return std::nullopt;
    DiskFigures figures;
    figures.totalBytes = total;
    figures.usedBytes = std::clamp<std::int64_t>(*used, 0, total);
    figures.freeBytes = std::clamp<std::int64_t>(available, 0, total - figures.usedBytes);
    figures.reservedBytes = total - figures.usedBytes - figures.freeBytes;
    figures.usedPercent = usedPercentOf(figures.usedBytes, figures.freeBytes);
    figures.usedFraction = figures.usedPercent / 100.0;
    return figures;
}

int DiskFigures::usedPercentOf(std::int64_t used, std::int64_t available) {
    // Unsigned, as df counts; both lie within 0...total, so their sum fits.
    const auto u = static_cast<std::uint64_t>(std::max<std::int64_t>(used, 0));
    const auto a = static_cast<std::uint64_t>(std::max<std::int64_t>(available, 0));
    const std::uint64_t whole = u + a;
    if (whole == 0) return 0;
    // 100 × used overflows 64 bits past 184 PB used: halve both first, which
    // moves the share by far less than a percent.
    std::uint64_t part = u;
    std::uint64_t of = whole;
    while (part > UINT64_MAX / 100) {
        part >>= 1;
        of >>= 1;
    }
    const std::uint64_t hundredfold = part * 100;
    const std::uint64_t percent = hundredfold / of + (hundredfold % of != 0 ? 1 : 0);
    return static_cast<int>(std::min<std::uint64_t>(percent, 100));
}

}  // namespace velmora
