// Hiding a window again as it shows.
#include "App/HiddenWindowGuard.hpp"

#include <QWindow>

namespace velmora::HiddenWindowGuard {

// Hides the window from inside its own visibleChanged signal; the hide() emits that signal again
// with false, which the visible test stops before keepHidden is asked.
void install(QWindow& window, std::function<bool()> keepHidden) {
    QWindow* target = &window;
    QObject::connect(target, &QWindow::visibleChanged, target,
                     [target, keepHidden = std::move(keepHidden)](bool visible) {
                         if (visible && keepHidden()) target->hide();
                     });
    if (target->isVisible() && keepHidden()) target->hide();
}

}  // namespace velmora::HiddenWindowGuard
