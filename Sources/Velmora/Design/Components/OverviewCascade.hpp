// The Overview's cascade window as an attached property: the page sets
// `OverviewCascade.active` on itself while its cards make their entrance,
// and a card or figure below it reads the flag of the nearest ancestor item
// that set it (Qt 6.4 attached properties are not inherited), once, when it
// first appears. An item with no such ancestor reads false.
#pragma once

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora {

class OverviewCascadeAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit OverviewCascadeAttached(QObject* owner);

    // This item's own flag when it set one, else the nearest ancestor's.
    bool active() const;
    void setActive(bool active);
    bool isSet() const { return set_; }

Q_SIGNALS:
    void activeChanged();

private:
    bool active_ = false;
    bool set_ = false;
};

class OverviewCascade : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("OverviewCascade is an attached property")
    QML_ATTACHED(velmora::OverviewCascadeAttached)

public:
    static OverviewCascadeAttached* qmlAttachedProperties(QObject* object);
};

}  // namespace velmora
