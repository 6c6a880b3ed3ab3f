// The tray panel's window, once it was shown: held weakly, so that the rules
// of the tray (a finished scan's notice, hiding to the tray) can ask whether
// it is visible and close it without owning it.
#pragma once

#include <QPointer>
#include <QWindow>

namespace velmora::MenuBarPanelWindow {

QWindow* window();
// Stores the window unless it is the one held already.
void set(QWindow* window);
// Closes the held window, if any.
void close();
bool isVisible();

}  // namespace velmora::MenuBarPanelWindow
