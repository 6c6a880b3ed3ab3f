// Keeps a window hidden while a test holds: every time the window becomes
// visible (QML or Qt showing it by itself) it is hidden again, until the test
// answers false. A hidden launch uses it for the main window.
#pragma once

#include <functional>

class QWindow;

namespace velmora::HiddenWindowGuard {

// The guard lives as long as the window.
void install(QWindow& window, std::function<bool()> keepHidden);

}  // namespace velmora::HiddenWindowGuard
