// Threshold drags to and from their QML form.
#include "Features/DiskWatch/WatchThresholdDragMap.hpp"

#include "Design/Formatting/Formatting.hpp"

namespace velmora {

// Whatever is not floor is named "growth", so a further threshold would need its own branch here
// and in `named`.
QString WatchThresholdDragMap::name(WatchThreshold threshold) {
    return threshold == WatchThreshold::floor ? QStringLiteral("floor") : QStringLiteral("growth");
}

// The match is exact, case included: "Floor" gives none.
std::optional<WatchThreshold> WatchThresholdDragMap::named(const QString& name) {
    if (name == QStringLiteral("floor")) return WatchThreshold::floor;
    if (name == QStringLiteral("growth")) return WatchThreshold::growth;
    return std::nullopt;
}

// Bytes travel as a double, which holds whole numbers exactly up to 2^53.
QVariantMap WatchThresholdDragMap::map(const WatchThresholdDrag& drag) {
    return {{QStringLiteral("threshold"), name(drag.threshold)},
            {QStringLiteral("bytes"), static_cast<double>(drag.bytes)}};
}

std::optional<WatchThresholdDrag> WatchThresholdDragMap::drag(const QVariant& value) {
    const auto map = value.toMap();
    const auto threshold = named(map.value(QStringLiteral("threshold")).toString());
    if (!threshold) return std::nullopt;
    return WatchThresholdDrag{*threshold, byteCount(map.value(QStringLiteral("bytes")).toDouble())};
}

}  // namespace velmora
