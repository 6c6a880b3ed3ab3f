// The watch drawing's frames for its QML, as plain values. QML's singleton
// `WatchArtFrames`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

namespace velmora {

class WatchArtFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "lt", "intro", "reveal", "lineOpacity", "maskWidth",
    // "areaOpacity", "headX", "headY", "headOpacity",
    // "warnIn", "warnGlow", "ring" (shown), "ringDiameter", "ringOpacity",
    // "fills" (five, in filling order), "highlight", "panelScale" and "panelOpacity".
    Q_INVOKABLE QVariantMap frame(double t) const;
};

}  // namespace velmora
