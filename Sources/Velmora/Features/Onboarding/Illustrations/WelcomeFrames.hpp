// The welcome drawing's frames for its QML: each block at a clock time (with
// the active feature, -1 for none, and its feature time), the ledger bar's
// segments and fill, and the three vignettes' values at a feature time.
// QML's singleton `WelcomeFrames`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace velmora {

class WelcomeFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "x", "y" (the centre), "width", "height", "scale", "rotation", "opacity",
    // "color", "grey", "outline", "shadow", "tripShadow" and "z".
    Q_INVOKABLE QVariantMap blockAt(int block, double t, int feature, double featureTime) const;
    // One map per segment: "block", "x", "width", "color".
    Q_INVOKABLE QVariantList ledgerSegments(double width) const;
    Q_INVOKABLE double ledgerFill(double t) const;
    // "ringX", "ringY", "ringWidth", "ringHeight", "opacity", "labelScale",
    // "labelOpacity", "labelX", "labelY" (its centre) and "check".
    Q_INVOKABLE QVariantMap previewAt(double featureTime) const;
    // "slotOpacity", "visible", "scale", "badge", "trail" and "trailOpacity".
    Q_INVOKABLE QVariantMap trashAt(double featureTime) const;
    // "opacity", "scale" and "lockScale".
    Q_INVOKABLE QVariantMap boundaryAt(double featureTime) const;
    // "dotX", "dotY", "dotOpacity", "hitX", "hitY", "ringSize", "ringOpacity", "color".
    Q_INVOKABLE QVariantMap visitorAt(int visitor, double featureTime) const;
};

}  // namespace velmora
