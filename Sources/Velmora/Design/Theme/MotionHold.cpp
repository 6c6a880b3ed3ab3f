// A view's hold on the shared animation clock.
#include "Design/Theme/MotionHold.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "Design/Theme/Motion.hpp"

namespace velmora {

MotionHold::MotionHold(QObject* parent) : QObject(parent) {}

MotionHold::~MotionHold() {
    // Without this the clock would keep the dead holder's pointer in its set and go on ticking.
    if (clock_ && holding_) clock_->release(this);
}

void MotionHold::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    update();
    Q_EMIT changed();
}

QQuickItem* MotionHold::item() const {
    return item_.data();
}

void MotionHold::setItem(QQuickItem* item) {
    // Set even for a null item, so that componentComplete() does not put the parent in place of an
    // item given on purpose.
    itemGiven_ = true;
    if (item == item_) return;
    item_ = item;
    if (complete_) watch();
    Q_EMIT changed();
}

void MotionHold::setClock(Motion* clock) {
    // The hold goes back to the old clock first; with holding_ cleared, update() then sees a fresh
    // change and takes a hold on the new one.
    if (clock_ && holding_) clock_->release(this);
    holding_ = false;
    clock_ = clock;
    update();
}

void MotionHold::componentComplete() {
    complete_ = true;
    if (!itemGiven_) item_ = qobject_cast<QQuickItem*>(parent());
    // A clock set beforehand wins; otherwise the engine's Motion singleton is used, the one the
    // views read.
    if (!clock_) {
        if (auto* engine = qmlEngine(this)) {
            const int type = qmlTypeId("Velmora.Design", 1, 0, "Motion");
            if (type >= 0) clock_ = engine->singletonInstance<Motion*>(type);
        }
    }
    watch();
}

// Follows the item's visibility, its window, and the window's showing.
void MotionHold::watch() {
    // This runs again whenever the item changes window, so the old connections go first; a window
    // left behind must no longer drive the hold.
    disconnect(itemVisible_);
    disconnect(itemWindow_);
    disconnect(windowVisible_);
    disconnect(windowVisibility_);
    window_ = item_ ? item_->window() : nullptr;
    if (item_) {
        itemVisible_ = connect(item_, &QQuickItem::visibleChanged, this, &MotionHold::update);
        itemWindow_ = connect(item_, &QQuickItem::windowChanged, this, &MotionHold::watch);
    }
    if (window_) {
        windowVisible_ = connect(window_, &QWindow::visibleChanged, this, &MotionHold::update);
        windowVisibility_ = connect(window_, &QWindow::visibilityChanged, this, &MotionHold::update);
    }
    update();
}

void MotionHold::update() {
    // A minimised window can still report itself visible, hence the separate visibility check.
    const bool shown = item_ && item_->isVisible() && window_ && window_->isVisible() &&
                       window_->visibility() != QWindow::Minimized;
    const bool hold = complete_ && clock_ && running_ && shown;
    // Any signal may call this, so only a real change passes, keeping holds and releases paired.
    if (hold == holding_) return;
    // Stored before the clock is called, because hold() and release() can emit tickingChanged at
    // once and a handler leading back here must find the new state.
    holding_ = hold;
    if (hold) {
        clock_->hold(this);
    } else {
        clock_->release(this);
    }
    Q_EMIT changed();
}

}  // namespace velmora
