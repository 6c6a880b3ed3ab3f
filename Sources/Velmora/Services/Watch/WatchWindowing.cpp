// Hiding and showing the application's windows.
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora {

void WatchWindowing::hideToMenuBar() {
    windows_.closeTrayPanel();
    presence_.setActivationPolicy(AppPresence::Policy::accessory);
    windows_.hideAllWindows();
}

void WatchWindowing::showMainWindow() {
    shownByUser_ = true;
    presence_.setActivationPolicy(AppPresence::Policy::regular);
    windows_.showMainWindow();
}

}  // namespace velmora
