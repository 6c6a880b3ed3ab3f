// Handing a prompt to a connected AI client: the desktop chat application
// gets it through its new-chat link and nothing is copied; every other
// client gets it on the clipboard (alone, as plain text) and its
// application, when one is installed, is started from its desktop entry.
// Without an installed application only the clipboard changes.
//
// Threading: GUI thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QUrl>

#include "Agents/AgentClientID.hpp"
#include "Platform/DesktopEntryLauncher.hpp"

namespace velmora {

struct ClientHandOff {
    // Opens a link (the desktop chat application's).
    std::function<void(const QUrl&)> openUrl;
    // Puts the text on the clipboard, alone.
    std::function<void(const QString&)> copy;
    // The client's installed application (its desktop file), when there is one.
    std::function<std::optional<std::filesystem::path>(AgentClientID)> appURL;
    std::shared_ptr<const DesktopEntryLauncher> launcher;

    void handOff(const std::string& prompt, AgentClientID client) const;

    // The desktop's links and clipboard, the connected clients' applications
    // as the agents model finds them, started in the home folder.
    static ClientHandOff system(const std::string& home);
};

}  // namespace velmora
