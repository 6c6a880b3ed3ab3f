// One Trash folder the inventory reads: the files folder of the home trash or
// of a volume's trash ($topdir/.Trash/$uid or $topdir/.Trash-$uid).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/FileDescriptor.hpp"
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
    // belong to `uid` (another user's folder is left out), as moves choose
    // them. The volume holding the home trash adds nothing; "/" is listed
    // when the home trash lies elsewhere. Without a volume list, the
    // system's mounted volumes that are not hidden.
    static std::vector<TrashLocation> standard(const std::string& home, std::uint32_t uid,
                                               const std::optional<std::vector<MountedVolume>>& volumes,
                                               const FileExistence& fileExists = FileExistence::system());

    // The home trash of a home folder: $XDG_DATA_HOME/Trash when
    // XDG_DATA_HOME is absolute, else <home>/.local/share/Trash. The one rule
    // for where the home trash lies: moves, listings and put-backs read it.
    static std::string homeTrash(const std::string& home);
    // The files folder of the home trash for a home folder.
    static std::string homeTrashFiles(const std::string& home);

    // Why the home trash at `path` cannot take items: "Your Trash folder
    // cannot be used: <why>." for a link where its files/ or info/ folder
    // should be, a trash that is a link leading nowhere, or one of them that
    // is no folder; `error` (an errno, 0 for none) is the reason when none
    // of those is. Nothing when none applies: a trash not made yet is made
    // on first use.
    static std::optional<std::string> homeTrashProblem(const std::string& path, int error = 0);
    // The device of the volume the home trash at `path` is on, or would be
    // made on: that of the nearest folder on its way that exists, links
    // followed. An item of that device goes to the home trash only.
    static std::optional<dev_t> homeTrashDevice(const std::string& path);
    // The sentence of homeTrashProblem() when one of `paths` is an item of
    // the home trash's volume, which then cannot go anywhere; nothing when
    // the trash can be used or no such item is among them.
    static std::optional<std::string> homeTrashRefusal(const std::string& homeTrash,
                                                       const std::vector<std::string>& paths);

    // The names, below a volume's top folder opened as `top`, of the trash
    // folders that may be `uid`'s there, in the order a move takes them:
    // ".Trash/<uid>" when .Trash is a sticky folder and no link, then
    // ".Trash-<uid>". The one rule for which trash of a volume is whose:
    // moves take the first that opens, listings read every one that does.
    static std::vector<std::string> volumeTrashNames(int top, std::uint32_t uid);
    // Opens the trash folder `name` (one of volumeTrashNames) below `top` as
    // `uid`'s own: a folder, no link on the way, that `uid` owns; else an
    // invalid descriptor, errno saying why when a call failed. With `make`
    // a missing folder is made (0700) first.
    static FileDescriptor openVolumeTrash(int top, const std::string& name, std::uint32_t uid, bool make);
};

}  // namespace velmora
