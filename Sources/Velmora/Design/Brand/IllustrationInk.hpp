// The colours of the illustrations' tiles: the brand ramp A, B, E, C, D at
// equal spacing, and a tile's colour lit from the unlit tone up to its ramp
// entry. QML's singleton `IllustrationInk`.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "Design/Theme/BrandRGB.hpp"

namespace velmora {

class IllustrationInk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The colour at a position along the ramp (clamped to 0...1).
    static BrandRGB along(double position);
    // Tile number `index` (modulo 5) blended from the unlit tone by `lit`;
    // the unlit tone without an index.
    static BrandRGB tile(std::optional<int> index, double lit);

    // For QML: an index below 0 stands for none.
    Q_INVOKABLE QColor tileColor(int index, double lit) const {
        return tile(index < 0 ? std::nullopt : std::optional<int>(index), lit).color();
    }
    Q_INVOKABLE QColor alongColor(double position) const { return along(position).color(); }
};

}  // namespace velmora
