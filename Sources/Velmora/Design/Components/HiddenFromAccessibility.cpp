// Items kept out of the accessibility tree.
#include "Design/Components/HiddenFromAccessibility.hpp"

#include <QtQml/qqml.h>
#include <QMetaType>

namespace velmora {

namespace {

// The `Accessible` attached object of an item, made when it has none.
QObject* accessibleOf(QQuickItem* item) {
    // The attached type is private to Qt Quick, so it is looked up by its name, once. If it is not
    // known, the caller skips the item.
    static const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (type == nullptr) return nullptr;
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, type), true);
}

}  // namespace

void HiddenFromAccessibility::setTarget(QQuickItem* item) {
    if (target_ == item) return;
    target_ = item;
    if (item != nullptr) hideBelow(item);
    Q_EMIT targetChanged();
}

// Marks the children but not `item`, so the target keeps its own element. It runs again on the
// same items whenever children change, and the unique connection keeps their signals from piling
// up.
void HiddenFromAccessibility::hideBelow(QQuickItem* item) {
    connect(item, &QQuickItem::childrenChanged, this, &HiddenFromAccessibility::onChildrenChanged,
            Qt::UniqueConnection);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QObject* accessible = accessibleOf(child)) accessible->setProperty("ignored", true);
        hideBelow(child);
    }
}

void HiddenFromAccessibility::onChildrenChanged() {
    // The sender is the item whose children changed, so only its own subtree is walked again.
    if (auto* item = qobject_cast<QQuickItem*>(sender())) hideBelow(item);
}

}  // namespace velmora
