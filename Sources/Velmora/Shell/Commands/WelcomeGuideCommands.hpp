// "Welcome Guide…": brings the main window forward, then opens the welcome
// guide over it again from its first page (whether or not it was completed).
#pragma once

#include <functional>

namespace velmora {

class AppCommands;
class OnboardingController;

class WelcomeGuideCommands {
public:
    static void wire(AppCommands& commands, OnboardingController& guide, std::function<void()> showMainWindow);
};

}  // namespace velmora
