// The unused-items drawing's frames for its QML, as plain values. QML's
// singleton `UnusedArtFrames`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

namespace velmora {

class UnusedArtFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "lt", "panelOpacity", "panelScale" and "rows" (each "opacity", "offsetX",
    // "flag", "name", "age", "size", "mono", "worktree" (no tile: the worktree
    // glyph), "symbol", "color" and "pills", each "k", "scale" and "markScale").
    Q_INVOKABLE QVariantMap frame(double t) const;
};

}  // namespace velmora
