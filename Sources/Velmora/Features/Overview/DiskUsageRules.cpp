/*
 * Turns a used fraction of a disk into a bar width and a whole percentage, counting a fraction
 * that is not finite as 0.
 */
#include "Features/Overview/DiskUsageRules.hpp"

#include <algorithm>
#include <cmath>

#include "Model/L10n.hpp"

namespace velmora {

DiskUsageRules::DiskUsageRules(QObject* parent) : QObject(parent) {}

double DiskUsageRules::fillWidth(double fraction, double trackWidth) {
    // std::clamp would let a NaN through, hence the test before it.
    const double kept = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // 0.01 of a 200 point track is 2, raised to 6.
    return std::max(minimumFill, std::max(0.0, trackWidth) * kept);
}

std::int64_t DiskUsageRules::percent(double fraction) {
    if (!std::isfinite(fraction)) return 0;
    return std::llround(std::clamp(fraction, 0.0, 1.0) * 100.0);
}

QString DiskUsageRules::accessibleName(double fraction) const {
    return QString::fromStdString(L10n::tr("Disk {} percent used", percent(fraction)));
}

}  // namespace velmora
