// Holds the keyboard inside a card drawn over the window (the welcome guide,
// What's New), as a modal popup does: while active, the fence takes the
// focus, Tab and Shift+Tab cycle through its own items only, and a key meant
// for an item outside it, beneath the card, is dropped. Popups opened over
// the card keep their keys. The window's shortcuts still run. QML:
// `FocusFence { active: shown; anchors.fill: parent; Card {} }`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

namespace velmora {

class FocusFence : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit FocusFence(QQuickItem* parent = nullptr);
    ~FocusFence() override;

    bool active() const { return active_; }
    void setActive(bool value);

Q_SIGNALS:
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Watches the window while active and takes the focus.
    void follow();
    bool holds(const QQuickItem* item) const;
    // The next item of the fence's own tab chain from the focused one.
    QQuickItem* nextInside(bool forward) const;

    bool active_ = false;
    QPointer<QQuickWindow> watched_;
};

}  // namespace velmora
