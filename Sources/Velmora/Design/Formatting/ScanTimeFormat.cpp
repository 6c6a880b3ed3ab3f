// Minutes rounded half away from zero; from an hour on, the minutes past the
// hour are rounded down to a multiple of five.
#include "Design/Formatting/ScanTimeFormat.hpp"

#include <algorithm>
#include <cmath>

#include "Model/ScanProgressFormat.hpp"

namespace velmora {

ScanTimeFormat::ScanTimeFormat(QObject* parent) : QObject(parent) {}

QString ScanTimeFormat::shortText(double seconds) {
    // A value that is not finite is no estimate worth showing in hours.
    if (!(seconds >= 45)) return QStringLiteral("<1 min");
    // Bounded so that the conversion below is defined (about 30 years).
    const double bounded = std::min(seconds, 1e9);
    const long long minutes = std::max(1LL, std::llround(bounded / 60.0));
    if (minutes <= 59) return QStringLiteral("%1 min").arg(minutes);
    const long long hours = minutes / 60;
    const long long rest = (minutes % 60) / 5 * 5;
    if (rest == 0) return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(rest);
}

QString ScanTimeFormat::longForm(double seconds) const {
    return QString::fromStdString(ScanProgressFormat::timeLeft(seconds));
}

}  // namespace velmora
