// The cascade flag, looked up through the item's ancestors.
#include "Design/Components/OverviewCascade.hpp"

#include <QQuickItem>

namespace velmora {

OverviewCascadeAttached::OverviewCascadeAttached(QObject* owner) : QObject(owner) {}

bool OverviewCascadeAttached::active() const {
    if (set_) return active_;
    const auto* item = qobject_cast<const QQuickItem*>(parent());
    // Climbs the visual parents, starting above the item itself.
    for (QQuickItem* above = item ? item->parentItem() : nullptr; above != nullptr;
         above = above->parentItem()) {
        // Passing false looks up an attached object without creating one on each ancestor passed.
        auto* attached = qobject_cast<OverviewCascadeAttached*>(
            qmlAttachedPropertiesObject<OverviewCascade>(above, false));
        // An ancestor that merely read the flag has an attached object too, but with nothing set,
        // so the climb goes on past it.
        if (attached != nullptr && attached->isSet()) return attached->active_;
    }
    return false;
}

void OverviewCascadeAttached::setActive(bool active) {
    // A first set counts as a change even when it is false, because it stops the ancestors' flag
    // from applying.
    const bool changed = !set_ || active != active_;
    set_ = true;
    active_ = active;
    if (changed) Q_EMIT activeChanged();
}

OverviewCascadeAttached* OverviewCascade::qmlAttachedProperties(QObject* object) {
    return new OverviewCascadeAttached(object);
}

}  // namespace velmora
