// The update and What's New entries.
#include "Shell/Commands/UpdateCommands.hpp"

#include "Features/WhatsNew/WhatsNewController.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Shell/Commands/AppCommands.hpp"

namespace velmora {

// Ties the update entry to the updater's phase and the What's New entry to the notes. The action
// reads the phase when it runs and `follow` derives the title from the same phase, so a click
// matches the title shown. The updater and the notes controller are held by reference and must
// outlive the actions.
void UpdateCommands::wire(AppCommands& commands, UpdaterController& updater, WhatsNewController& whatsNew) {
    using Ids = AppCommands::Ids;
    commands.setAction(Ids::checkForUpdates, [&updater] {
        if (updater.phase().isReady()) {
            updater.installUpdate();
        } else {
            updater.checkInteractively();
        }
    });
    const auto follow = [&commands, &updater] {
        const bool ready = updater.phase().isReady();
        commands.setTitle(Ids::checkForUpdates,
                          ready ? AppCommands::tr("Restart to Update") : AppCommands::tr("Check for Updates…"));
        commands.setEnabled(Ids::checkForUpdates,
                            ready || (updater.isAvailable() && updater.canCheckForUpdates()));
    };
    // With `commands` as context, Qt drops both connections when either side is destroyed.
    QObject::connect(&updater, &UpdaterController::phaseChanged, &commands, follow);
    QObject::connect(&updater, &UpdaterController::canCheckForUpdatesChanged, &commands, follow);
    // The signals report only later changes, so the first state is set here.
    follow();

    commands.setAction(Ids::whatsNew, [&whatsNew] { whatsNew.present(); });
    commands.setEnabled(Ids::whatsNew, whatsNew.hasNotes());
}

}  // namespace velmora
