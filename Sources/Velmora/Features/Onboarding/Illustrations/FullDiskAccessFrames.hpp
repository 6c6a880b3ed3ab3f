// The access drawing's frames for its QML: the timeline's values at a time,
// where the cursor stands and how each folder looks. QML's singleton
// `FullDiskAccessFrames`.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class FullDiskAccessFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "cursor", "press", "on", "flow", "unlock" (three), "highlight",
    // "cursorX", "cursorY" (the pointer's centre) and "cursorOpacity".
    Q_INVOKABLE QVariantMap frameAt(double t, bool granted) const;
    // "open", "opacity", "fill", "symbolOpacity", "badgeScale", "label", "symbol".
    Q_INVOKABLE QVariantMap folderAt(int folder, double unlock) const;
};

}  // namespace velmora
