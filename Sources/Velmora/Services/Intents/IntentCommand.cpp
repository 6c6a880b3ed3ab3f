/*
 * Runs one shortcut intent from the command line as a client of the session bus. run() takes the
 * word after the flag, maps it to an action, finds the bus method listed for that action and
 * prints the reply. Answers go to `out`, while the list of names and the failures go to `err`, so
 * a script can read the output alone.
 */
#include "Services/Intents/IntentCommand.hpp"

#include <algorithm>

#include "Platform/ShortcutsBus.hpp"
#include "Services/Intents/VelmoraShortcuts.hpp"

namespace velmora::IntentCommand {

bool requested(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

int run(const std::vector<std::string>& arguments, const std::string& appId, std::ostream& out,
        std::ostream& err) {
    // A flag that comes last leaves the name empty, and the message then asks for a name instead
    // of quoting one.
    const auto at = std::find(arguments.begin(), arguments.end(), flag);
    const std::string name = at != arguments.end() && at + 1 != arguments.end() ? *(at + 1) : std::string();
    const auto action = ShortcutActions::fromRaw(name);
    if (!action) {
        err << (name.empty() ? "Name an intent:" : "Unknown intent \"" + name + "\". The intents:") << "\n";
        for (const auto& shortcut : VelmoraShortcuts::appShortcuts()) {
            err << "  " << ShortcutActions::rawValue(shortcut.action) << "  " << shortcut.shortTitle << "\n";
        }
        return 2;
    }
    const auto shortcuts = VelmoraShortcuts::appShortcuts();
    // Each action that fromRaw accepts needs an entry in appShortcuts(), because the entry found
    // is dereferenced for its bus method.
    const auto shortcut =
        std::find_if(shortcuts.begin(), shortcuts.end(), [&](const auto& s) { return s.action == *action; });
    const auto reply =
        ShortcutsBus::call(appId, VelmoraShortcuts::busPath(appId), VelmoraShortcuts::busInterface(appId),
                           shortcut->busMethod, callTimeoutMs);
    switch (reply.kind) {
        case ShortcutsBus::Reply::Kind::answered:
            out << reply.text << "\n";
            return 0;
        case ShortcutsBus::Reply::Kind::notRunning:
            err << "Velmora is not running.\n";
            return 1;
        case ShortcutsBus::Reply::Kind::failed:
            err << reply.text << "\n";
            return 1;
    }
    return 1;
}

}  // namespace velmora::IntentCommand
