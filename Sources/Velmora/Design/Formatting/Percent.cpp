// Whole percentages of progress fractions, bounded before the conversion.
#include "Design/Formatting/Percent.hpp"

#include <algorithm>
#include <cmath>

#include "Model/L10n.hpp"

namespace velmora {

// Only a finite fraction reaches the conversion: NaN and both infinities leave at once with 0.
std::int64_t wholePercent(double fraction) {
    if (!std::isfinite(fraction)) return 0;
    // The bounds keep the cast within 64 bits, even when the multiplication itself overflows to
    // infinity. A fraction of -0.2 gives 0, and 0.429 becomes 42.9, then 42.
    const double percent = std::clamp(fraction * 100.0, 0.0, 1'000'000.0);
    return static_cast<std::int64_t>(std::floor(percent));
}

Percent::Percent(QObject* parent) : QObject(parent) {}

double Percent::whole(double fraction) const {
    return static_cast<double>(wholePercent(fraction));
}

QString Percent::fetchText(const QString& label, const QVariant& fraction) const {
    return fetchStatusText(label, fraction);
}

QString Percent::fetchStatusText(const QString& label, const QVariant& fraction) {
    // QML's undefined arrives as an invalid variant.
    if (!fraction.isValid() || fraction.isNull()) return label;
    bool number = false;
    const double value = fraction.toDouble(&number);
    // A value that does not convert to a number also leaves the label alone, instead of showing it
    // with 0%.
    if (!number) return label;
    return QString::fromStdString(L10n::tr("{} {}%", label.toStdString(), wholePercent(value)));
}

}  // namespace velmora
