// What one file or folder of an application's removal is: the bundle itself
// or one kind of leftover. Stored and sent as its raw text; each kind carries
// its label and its safety tier (data-holding kinds are destructive).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Model/PlatformWords.hpp"
#include "Model/ReclaimSafety.hpp"

namespace velmora {

enum class AppRemovalItemKind {
    app,
    container,
    groupContainer,
    applicationSupport,
    applicationScripts,
    caches,
    httpStorage,
    webKit,
    cookies,
    logs,
    preferences,
    savedState,
    launchAgent,
    crashReport,
};

inline constexpr std::size_t appRemovalItemKindCount = 14;

// Every kind in declaration order, which is also the order of a plan's items.
const std::array<AppRemovalItemKind, appRemovalItemKindCount>& allAppRemovalItemKinds();

std::string_view rawValue(AppRemovalItemKind kind);
// Exact, case-sensitive match of one raw text; anything else gives nothing.
std::optional<AppRemovalItemKind> appRemovalItemKindFromRaw(std::string_view text);

// The user-facing label in the current language and the system's words
// ("Caches"; a Flatpak app's data folder is its container here: "App data").
std::string label(AppRemovalItemKind kind, const PlatformWords& words = PlatformWords::system());
ReclaimSafety safety(AppRemovalItemKind kind);

}  // namespace velmora
