// The four shortcut intents as the application offers them, in this order:
// the intent's title, its phrases (${applicationName} stands for the
// application's name), its short title and symbol, the name its command-line
// form takes and the method of the session-bus object that answers it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Model/PlatformWords.hpp"
#include "Shortcuts/ShortcutAction.hpp"

namespace velmora {

struct VelmoraShortcut {
    ShortcutAction action;
    std::string title;
    std::vector<std::string> phrases;
    std::string shortTitle;
    std::string systemImage;
    std::string busMethod;

    bool operator==(const VelmoraShortcut&) const = default;
};

namespace VelmoraShortcuts {

// The phrases through the word table ("Scan my Mac" reads "Scan my computer" on Linux).
std::vector<VelmoraShortcut> appShortcuts(const PlatformWords& words = PlatformWords::system());
// The intent of a bus method; null for any other name.
const VelmoraShortcut* forMethod(std::string_view method);
// The object path and interface of the application id: "/app/velmora/Velmora"
// and "app.velmora.Velmora.Shortcuts" for "app.velmora.Velmora".
std::string busPath(const std::string& appId);
std::string busInterface(const std::string& appId);

}  // namespace VelmoraShortcuts

}  // namespace velmora
