// One Trash folder the inventory reads: the files folder of the home trash or
// of a volume's trash ($topdir/.Trash/$uid or $topdir/.Trash-$uid).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/FileExistence.hpp"
#include "Volumes/MountedVolume.hpp"

namespace velmora {

struct TrashLocation {
    std::string url;   // the path of the trash's files folder
    std::string name;  // "Home" or the volume's name
    bool isHome = false;

    const std::string& id() const { return url; }
    bool operator==(const TrashLocation&) const = default;

    // The home trash ($XDG_DATA_HOME/Trash/files when XDG_DATA_HOME is
    // absolute, else <home>/.local/share/Trash/files), always first and never
    // tested; then, per volume in order, its per-user trashes that exist and
    // belong to `uid` (another user's folder is left out). The
    // volume at "/" and the volume holding the home trash add nothing. Without
    // a volume list, the system's mounted volumes that are not hidden.
    static std::vector<TrashLocation> standard(const std::string& home, std::uint32_t uid,
                                               const std::optional<std::vector<MountedVolume>>& volumes,
                                               const FileExistence& fileExists = FileExistence::system());

    // The home trash of a home folder: $XDG_DATA_HOME/Trash when
    // XDG_DATA_HOME is absolute, else <home>/.local/share/Trash. The one rule
    // for where the home trash lies: moves, listings and put-backs read it.
    static std::string homeTrash(const std::string& home);
    // The files folder of the home trash for a home folder.
    static std::string homeTrashFiles(const std::string& home);
};

}  // namespace velmora
