// What assistive tools are shown of a view, for QML tests: `exposeTexts`
// does what turning on a screen reader does to the texts below an item (each
// takes its text role and is named by its text, which the offscreen platform never asks for), and
// `descendants` walks the item's accessibility interface as a screen reader
// does, listing each element below it as "role:name" (role by its number).
#pragma once

#include <QObject>
#include <QQuickItem>
#include <QStringList>

namespace velmora::test {

class AccessibilityProbe : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The number of texts given their role.
    Q_INVOKABLE int exposeTexts(QQuickItem* item) const;
    Q_INVOKABLE QStringList descendants(QQuickItem* item) const;
    Q_INVOKABLE int graphicRole() const;
    Q_INVOKABLE int textRole() const;
};

}  // namespace velmora::test
