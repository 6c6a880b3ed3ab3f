// The four App Shortcuts intents the application offers, under the raw texts
// their routes and stored shortcuts use.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class ShortcutAction { freeSpace, whatGrew, devCaches, startScan };

namespace ShortcutActions {

// Every action, in the order the intents are listed.
inline constexpr std::array<ShortcutAction, 4> allCases{ShortcutAction::freeSpace, ShortcutAction::whatGrew,
                                                        ShortcutAction::devCaches, ShortcutAction::startScan};

// "freeSpace", "whatGrew", "devCaches", "startScan".
std::string_view rawValue(ShortcutAction action);
// The action of a raw text (exact, with case); none for any other text.
std::optional<ShortcutAction> fromRaw(std::string_view text);

}  // namespace ShortcutActions

}  // namespace velmora
