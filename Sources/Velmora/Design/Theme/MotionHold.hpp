// Holds the shared animation clock for one view while that view animates
// from it: while `running` is true, its item (the object it is declared in,
// unless another is given) is visible and that item's window is shown and
// not minimised. A hidden view, a view on a hidden or minimised window, and
// a view whose animation ended let the clock rest. GUI thread.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace velmora {

class Motion;

class MotionHold : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY changed)
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(bool holding READ holding NOTIFY changed)

public:
    explicit MotionHold(QObject* parent = nullptr);
    ~MotionHold() override;

    bool running() const { return running_; }
    void setRunning(bool running);
    QQuickItem* item() const;
    void setItem(QQuickItem* item);
    bool holding() const { return holding_; }

    // The clock held; by default the QML engine's Motion singleton.
    void setClock(Motion* clock);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    void watch();
    void update();

    QPointer<Motion> clock_;
    QPointer<QQuickItem> item_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection itemVisible_;
    QMetaObject::Connection itemWindow_;
    QMetaObject::Connection windowVisible_;
    QMetaObject::Connection windowVisibility_;
    bool running_ = true;
    bool itemGiven_ = false;
    bool complete_ = false;
    bool holding_ = false;
};

}  // namespace velmora
