// Raw texts of the App Shortcuts actions.
#include "Shortcuts/ShortcutAction.hpp"

namespace velmora::ShortcutActions {

std::string_view rawValue(ShortcutAction action) {
    switch (action) {
        case ShortcutAction::freeSpace:
            return "freeSpace";
        case ShortcutAction::whatGrew:
            return "whatGrew";
        case ShortcutAction::devCaches:
            return "devCaches";
        case ShortcutAction::startScan:
            return "startScan";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "freeSpace";
}

std::optional<ShortcutAction> fromRaw(std::string_view text) {
    // Searching through rawValue keeps both directions in step; a new action must also be in
    // allCases to be found here.
    for (const auto action : allCases) {
        if (rawValue(action) == text) return action;
    }
    return std::nullopt;
}

}  // namespace velmora::ShortcutActions
