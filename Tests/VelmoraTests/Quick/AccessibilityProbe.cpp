// What assistive tools are shown of a view.
#include "AccessibilityProbe.hpp"

#include <QtQml/qqml.h>
#include <QAccessible>
#include <QMetaType>

namespace velmora::test {

namespace {

void exposeBelow(QQuickItem* item, const QMetaObject* type, int& count) {
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (child->inherits("QQuickText") || child->inherits("QQuickTextEdit")) {
            QObject* accessible =
                qmlAttachedPropertiesObject(child, qmlAttachedPropertiesFunction(child, type), true);
            accessible->setProperty("role", int(QAccessible::StaticText));
            if (accessible->property("name").toString().isEmpty())
                accessible->setProperty("name", child->property("text"));
            ++count;
        }
        exposeBelow(child, type, count);
    }
}

void walk(QAccessibleInterface* node, QStringList& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) continue;
        out.append(QStringLiteral("%1:%2").arg(int(child->role())).arg(child->text(QAccessible::Name)));
        walk(child, out);
    }
}

}  // namespace

int AccessibilityProbe::exposeTexts(QQuickItem* item) const {
    const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    int count = 0;
    if (item != nullptr && type != nullptr) exposeBelow(item, type, count);
    return count;
}

QStringList AccessibilityProbe::descendants(QQuickItem* item) const {
    QStringList out;
    if (QAccessibleInterface* node = item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr)
        walk(node, out);
    return out;
}

int AccessibilityProbe::graphicRole() const {
    return int(QAccessible::Graphic);
}

int AccessibilityProbe::textRole() const {
    return int(QAccessible::StaticText);
}

}  // namespace velmora::test
