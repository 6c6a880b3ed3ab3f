// The table of built-in places that are never reclaimed, on path texts
// alone: system and top-level folders, whole drives, other users' home
// folders, the Trash and what is in it, the home folder and its top-level
// folders, Velmora's own folder, the user's keys and a container engine's
// disk image. Every planner and the runner ask it through
// NeverReclaimedPaths, which adds what needs the live system (the index in
// use, the mounts).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class NeverReclaimedPlaces {
public:
    // A short reason when the path (one trailing "/" dropped) is a built-in
    // place that is never reclaimed, or nothing. Plain text tests only.
    static std::optional<std::string> reason(std::string_view path, std::string_view home,
                                             const PlatformPathRules& rules = PlatformPathRules::system());

    // The sentence shown for such a place: "<reason> is never reclaimed by Velmora."
    static std::string sentence(std::string_view reason);

    // The folders of the home folder, relative to it, that reason() refuses
    // as its top-level folders: the fixed list and the rules' own.
    static std::vector<std::string> homeTopLevelFolders(const PlatformPathRules& rules);
    // Velmora's own folder in the home folder, relative to it: refused as a
    // top-level folder, and what lies inside it as Velmora's own index.
    static constexpr std::string_view ownFolder = ".velmora";
};

}  // namespace velmora
