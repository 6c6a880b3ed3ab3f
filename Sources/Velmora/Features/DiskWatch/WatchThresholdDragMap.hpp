// A threshold drag in the form QML hands around: {threshold ("floor" or
// "growth"), bytes}, or null for none.
#pragma once

#include <optional>

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "Features/DiskWatch/WatchThreshold.hpp"

namespace velmora {

struct WatchThresholdDragMap {
    static QString name(WatchThreshold threshold);
    static std::optional<WatchThreshold> named(const QString& name);
    static QVariantMap map(const WatchThresholdDrag& drag);
    // None for null, an unknown threshold or a map without one.
    static std::optional<WatchThresholdDrag> drag(const QVariant& value);
};

}  // namespace velmora
