// The update entry and "What’s New" of the command list. While an update is
// ready the update entry reads "Restart to Update", installs it and is always
// enabled; otherwise it reads "Check for Updates…", checks through the
// update framework's own windows and is enabled only while the build can
// update itself and a check can start. "What’s New" shows the running
// version's notes, enabled only while there are notes. Both follow the
// controllers' changes.
#pragma once

namespace velmora {

class AppCommands;
class UpdaterController;
class WhatsNewController;

class UpdateCommands {
public:
    static void wire(AppCommands& commands, UpdaterController& updater, WhatsNewController& whatsNew);
};

}  // namespace velmora
