// The window's open modal popups (alerts, confirmations, the folder dialog):
// while one is open the window counts as showing a sheet, so work that would
// open another sheet over it (an agent's hand-off) waits or is refused.
// Popovers never register. One registry for the process; GUI thread only.
#pragma once

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace velmora {

class ModalPopups : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool anyOpen READ anyOpen NOTIFY anyOpenChanged)

public:
    static ModalPopups& shared();
    // The QML singleton is the shared registry, owned by C++.
    static ModalPopups* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // A popup calls these as it opens and closes; a popup destroyed while
    // open leaves the registry by itself.
    Q_INVOKABLE void opened(QObject* popup);
    Q_INVOKABLE void closed(QObject* popup);

    bool anyOpen() const { return !open_.isEmpty(); }

Q_SIGNALS:
    void anyOpenChanged();

private:
    ModalPopups() = default;
    void remove(QObject* popup);

    QSet<QObject*> open_;
};

}  // namespace velmora
