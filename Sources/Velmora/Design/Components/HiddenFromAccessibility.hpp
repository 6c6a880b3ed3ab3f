// Keeps everything drawn inside an item out of the accessibility tree, the
// items made later (a scene's repeated rows, a loaded part) too, while the
// item keeps its own element: a drawing is one image described by its
// sentence, and assistive tools list none of the texts it is drawn with.
// Qt Quick lists an ignored item's accessible children in its place, so each
// item below the target is ignored, not just the one around them. QML:
// `HiddenFromAccessibility { target: drawing }`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace velmora {

class HiddenFromAccessibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using QObject::QObject;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* item);

Q_SIGNALS:
    void targetChanged();

private:
    // Ignores every item below `item` and follows the ones added there.
    void hideBelow(QQuickItem* item);
    void onChildrenChanged();

    QPointer<QQuickItem> target_;
};

}  // namespace velmora
