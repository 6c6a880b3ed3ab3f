#include "Shell/TrayPanel/MenuBarPanelWindow.hpp"

namespace velmora::MenuBarPanelWindow {

namespace {

QPointer<QWindow>& held() {
    static QPointer<QWindow> window;
    return window;
}

}  // namespace

QWindow* window() {
    return held().data();
}

void set(QWindow* window) {
    if (held() != window) held() = window;
}

void close() {
    if (auto* window = held().data()) window->close();
}

bool isVisible() {
    const auto* window = held().data();
    return window != nullptr && window->isVisible();
}

}  // namespace velmora::MenuBarPanelWindow
