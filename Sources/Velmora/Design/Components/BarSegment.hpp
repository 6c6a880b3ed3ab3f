// One segment of the design system's stacked bar: its id, its value (the
// width it takes), its colour and its opacity. The stacked track draws a list
// of them (as maps, see toVariant).
#pragma once

#include <string>

#include <QColor>
#include <QVariantMap>

namespace velmora {

struct BarSegment {
    std::string id;
    double value = 0;
    QColor color;
    double opacity = 1;

    bool operator==(const BarSegment&) const = default;

    // The map form the stacked track reads: id, value, color, opacity.
    QVariantMap toVariant() const {
        return {{QStringLiteral("id"), QString::fromStdString(id)},
                {QStringLiteral("value"), value},
                {QStringLiteral("color"), color},
                {QStringLiteral("opacity"), opacity}};
    }
};

}  // namespace velmora
