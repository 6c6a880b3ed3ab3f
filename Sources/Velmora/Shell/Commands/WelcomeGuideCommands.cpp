// The welcome guide's command.
#include "Shell/Commands/WelcomeGuideCommands.hpp"

#include "Features/Onboarding/OnboardingController.hpp"
#include "Shell/Commands/AppCommands.hpp"

namespace velmora {

// Gives the welcome guide entry an action that runs the optional showMainWindow, then presents the
// guide. The guide is held by reference and must outlive the action.
void WelcomeGuideCommands::wire(AppCommands& commands, OnboardingController& guide,
                                std::function<void()> showMainWindow) {
    commands.setAction(AppCommands::Ids::welcomeGuide, [&guide, showMainWindow = std::move(showMainWindow)] {
        if (showMainWindow) showMainWindow();
        guide.present();
    });
}

}  // namespace velmora
