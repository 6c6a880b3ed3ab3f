// The registry of open modal popups.
#include "Design/Components/ModalPopups.hpp"

#include <QQmlEngine>

namespace velmora {

ModalPopups& ModalPopups::shared() {
    static ModalPopups* registry = new ModalPopups;  // lives as long as the process
    return *registry;
}

ModalPopups* ModalPopups::create(QQmlEngine*, QJSEngine*) {
    ModalPopups* registry = &shared();
    // Keeps the QML engine from deleting the object that `shared()` goes on handing out to C++.
    QQmlEngine::setObjectOwnership(registry, QQmlEngine::CppOwnership);
    return registry;
}

void ModalPopups::opened(QObject* popup) {
    if (popup == nullptr || open_.contains(popup)) return;
    // Read before the insert, so that a second popup opening over the first sends no signal.
    const bool wasOpen = anyOpen();
    open_.insert(popup);
    connect(popup, &QObject::destroyed, this, [this, popup] { remove(popup); });
    if (!wasOpen) Q_EMIT anyOpenChanged();
}

void ModalPopups::closed(QObject* popup) {
    if (popup == nullptr || !open_.contains(popup)) return;
    // Drops the connection made in `opened`; otherwise a popup opened repeatedly would gather one
    // more each time.
    disconnect(popup, &QObject::destroyed, this, nullptr);
    remove(popup);
}

void ModalPopups::remove(QObject* popup) {
    // The pointer serves purely as a key here, as the popup may already be in destruction.
    if (!open_.remove(popup)) return;
    if (!anyOpen()) Q_EMIT anyOpenChanged();
}

}  // namespace velmora
