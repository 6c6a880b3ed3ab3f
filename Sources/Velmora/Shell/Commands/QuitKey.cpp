// The application-wide quit key.
#include "Shell/Commands/QuitKey.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

namespace velmora {

QuitKey::QuitKey(QKeySequence key, std::function<bool()> quit, QObject* parent)
    : QObject(parent), key_(std::move(key)), quit_(std::move(quit)) {
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);
}

QuitKey::~QuitKey() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool QuitKey::eventFilter(QObject* watched, QEvent* event) {
    // The press as a window receives it: no shortcut holds the key, so every
    // press reaches its window before the focused item or a popup sees it.
    if (event->type() != QEvent::KeyPress || watched == nullptr || !watched->isWindowType()) return false;
    const auto* press = static_cast<const QKeyEvent*>(event);
    if (press->isAutoRepeat() || QKeySequence(press->keyCombination()) != key_) return false;
    return quit_ && quit_();
}

}  // namespace velmora
