// Keeping the keyboard inside a card over the window.
#include "Design/Components/FocusFence.hpp"

#include <QKeyEvent>
#include <QQuickWindow>

namespace velmora {

namespace {

// An item inside a popup's layer (a sheet or alert opened over the card).
bool inPopupLayer(const QQuickItem* item) {
    // The walk begins at the item itself, and a null item gives false. The overlay's class is
    // private to Qt, so it is matched by name.
    for (auto* at = item; at != nullptr; at = at->parentItem())
        if (at->inherits("QQuickOverlay")) return true;
    return false;
}

}  // namespace

FocusFence::FocusFence(QQuickItem* parent) : QQuickItem(parent) {
    // As a focus scope, the fence passes focus it is given on to the item inside that holds the
    // scope's focus.
    setFlag(ItemIsFocusScope);
}

FocusFence::~FocusFence() {
    if (watched_) watched_->removeEventFilter(this);
}

void FocusFence::setActive(bool value) {
    if (value == active_) return;
    active_ = value;
    follow();
    Q_EMIT activeChanged();
}

void FocusFence::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The fence can be made active before it has a window, or move to another one, so the filter
    // is set again here.
    if (change == ItemSceneChange) follow();
}

// Can be called again at no cost: the filter moves only when the window differs, and focus already
// inside is left alone. When inactive, the filter goes and the focus stays where it is.
void FocusFence::follow() {
    QQuickWindow* target = active_ ? window() : nullptr;
    if (target != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        watched_ = target;
        if (watched_) watched_->installEventFilter(this);
    }
    if (watched_ && !holds(watched_->activeFocusItem())) forceActiveFocus(Qt::PopupFocusReason);
}

bool FocusFence::holds(const QQuickItem* item) const {
    // An item is not its own ancestor, so the fence is compared separately.
    return item != nullptr && (item == this || isAncestorOf(item));
}

// Needs `watched_` to be set, which `eventFilter` has checked by then. With the focus outside, the
// search begins at the fence.
QQuickItem* FocusFence::nextInside(bool forward) const {
    QQuickItem* start = watched_->activeFocusItem();
    if (!holds(start)) start = const_cast<FocusFence*>(this);
    // The window's chain is a ring: one lap finds the fence's next item or none.
    QQuickItem* first = nullptr;
    // `start` may not be in the ring itself, so coming back to the first item met ends the lap as
    // well.
    for (QQuickItem* at = start->nextItemInFocusChain(forward); at != nullptr && at != first && at != start;
         at = at->nextItemInFocusChain(forward)) {
        if (first == nullptr) first = at;
        if (at != this && holds(at)) return at;
    }
    return nullptr;
}

bool FocusFence::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_ || !active_ || !isVisible()) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const QQuickItem* focused = watched_->activeFocusItem();
    // A popup over the card gets its keys untouched, Tab included.
    if (focused != nullptr && !holds(focused) && inPopupLayer(focused)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (tab) {
        // Only the press moves the focus. The release is swallowed too, without a second step.
        if (event->type() == QEvent::KeyPress) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QQuickItem* next = nextInside(forward))
                next->forceActiveFocus(Qt::TabFocusReason);
            else if (!holds(focused))
                forceActiveFocus(Qt::TabFocusReason);
        }
        return true;
    }
    // Returning false lets the key go on to the focused item inside.
    if (holds(focused)) return false;
    // A key for an item beneath the card: the card takes the focus instead.
    forceActiveFocus(Qt::PopupFocusReason);
    return true;
}

}  // namespace velmora
