// The rules for caches that their own tool cleans (npm, Yarn, Homebrew, pnpm):
// which command, tier and note an item gets depending on whether the tool is
// installed, what may replace a missing tool's command, and which folders
// outside the item a tool command changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/CleanCommand.hpp"
#include "Model/ReclaimSafety.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"
#include "Platform/XDGFolders.hpp"

namespace velmora {

namespace ToolCleanup {

struct Choice {
    CleanCommand command;
    ReclaimSafety safety;
    std::optional<std::string> note;  // why the item is cleaned this way; none when the tool was found

    bool operator==(const Choice&) const = default;
};

struct Fallback {
    enum class Kind {
        trashNeedsConfirm,  // the Trash may replace the tool, with the user's confirmation
        trash,              // moving the item to the Trash is an equivalent cleanup
        none,               // only the tool's own command will do
    };
    Kind kind = Kind::none;
    std::string note;  // trashNeedsConfirm: the consequence

    bool operator==(const Fallback&) const = default;
};

// `tool` is the name as the caller knows it; `path` is the cache item. Yarn's
// and Homebrew's caches are recognised at the table's places among
// `folders` (the XDG folders of the locator's home and of this process when
// none are given).
Choice choice(std::string_view tool, const std::vector<std::string>& args, std::string_view path,
              ReclaimSafety safety, const ToolLocator& locator,
              const PlatformPathRules& rules = PlatformPathRules::system(),
              const std::optional<XDGFolders>& folders = std::nullopt);

// `tool` is the last path component of the tool's executable. Without
// `folders`, the XDG folders of the user's home and of this process.
Fallback fallback(std::string_view tool, const std::vector<std::string>& args, std::string_view path,
                  const PlatformPathRules& rules = PlatformPathRules::system(),
                  const std::optional<XDGFolders>& folders = std::nullopt);

// The folders outside the item that the command changes (the Cellar and
// Caskroom of each Homebrew prefix for a Homebrew cleanup).
std::vector<std::string> touchedRoots(const CleanCommand& command, std::string_view path);

}  // namespace ToolCleanup

}  // namespace velmora
