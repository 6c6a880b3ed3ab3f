// Moving items to the Trash as the freedesktop.org Trash specification 1.0
// lays it out, so file managers, gio and trash-cli see them: the home trash
// for the home volume, $topdir/.Trash/$uid or $topdir/.Trash-$uid elsewhere.
// The info file is reserved with O_EXCL before the item moves, and the move is
// a rename that never replaces; an item whose volume has no usable trash is
// refused, never copied. Info files are not synced one by one (a long run
// would pay one disk flush per item): whoever records the moves calls
// flush() once for them before its record of them is final.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class FreedesktopTrash {
public:
    struct Services {
        std::string homeTrash;  // $XDG_DATA_HOME/Trash
        uid_t uid;
        std::function<std::chrono::system_clock::time_point()> now;
        // The top folder of the mount holding a path.
        std::function<std::optional<std::string>(const std::string&)> mountPointOf;
        // Asked with the real path of the item (its opened folder's real
        // path joined with its name) right before its info file is reserved:
        // the sentence of a place that is never reclaimed, or nothing. Empty:
        // nothing is refused.
        std::function<std::optional<std::string>(const std::string& realPath)> judge{};
    };

    explicit FreedesktopTrash(Services services) : services_(std::move(services)) {}

    // The live trash: $XDG_DATA_HOME (when absolute) or ~/.local/share, the
    // real user id, the system clock and the system's mounts, with the judge
    // given (none by default).
    static FreedesktopTrash system(decltype(Services::judge) judge = {});
    static std::string homeTrashPath();

    // Moves the item at the absolute `path` (a symbolic link is moved as the
    // link) and returns its path inside the trash's files folder. Its folder
    // is opened once; the real path read from that descriptor is what is
    // judged, recorded and moved, relative to the same descriptor. Throws
    // NeverReclaimedError with the judge's sentence when it refuses, and
    // TrashError::cannotMove when it cannot be moved; the caller checks for
    // a missing item beforehand.
    std::string trash(const std::string& path) const;

    // Makes what trash() wrote for the items now at `trashedPaths` (paths in
    // a trash's files folder) durable: one syncfs of each file system that
    // holds their trash folders. False when a flush failed; a path whose
    // trash folder is gone is passed over.
    static bool flush(const std::vector<std::string>& trashedPaths);
    // The info folders that flush() syncs for `trashedPaths`: one for each
    // file system, the first met of each; a path whose trash folder is gone
    // is passed over.
    static std::vector<std::string> foldersToFlush(const std::vector<std::string>& trashedPaths);

    // The value of a trashinfo Path= key: bytes outside the unreserved set
    // and "/" written as %XX.
    static std::string percentEncode(const std::string& path);
    // A trashinfo DeletionDate= value: local time, YYYY-MM-DDThh:mm:ss.
    static std::string deletionDate(std::chrono::system_clock::time_point when);

private:
    Services services_;
};

}  // namespace velmora
