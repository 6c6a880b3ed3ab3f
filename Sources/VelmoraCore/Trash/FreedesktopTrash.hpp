// Moving items to the Trash as the freedesktop.org Trash specification 1.0
// lays it out, so file managers, gio and trash-cli see them: the home trash
// for the home volume, $topdir/.Trash/$uid or $topdir/.Trash-$uid elsewhere.
// The info file is created with O_EXCL, written and made durable before the
// item moves, and the move is a rename that never replaces, so a power cut
// never leaves an item in files/ without its name; an item whose volume has
// no usable trash is refused, never copied.
//
// A move is made in steps so that many moves can share their syncs:
// prepare() opens the item's folder and chooses its name in the trash,
// writeInfo() creates and writes its info file (once the caller has recorded
// that place, so no info file is ever on the disk that its record cannot
// name), syncInfo() makes the info files of many prepared moves durable at
// once, move() renames one item, syncMoves() makes the renames durable.
// trash() is the five steps for one item.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/FileSystemCalls.hpp"
#include "Trash/PreparedTrashMove.hpp"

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
        // The calls that write info files, sync and rename.
        std::shared_ptr<FileSystemCalls> calls = FileSystemCalls::system();
        // The mount points of the mount table as it is now; empty: the
        // system's (/proc/self/mountinfo), read at every call.
        std::function<std::vector<std::string>()> mountPoints{};
        // The sentence of a moved folder that held a mounted drive and went
        // back (the judge's, for a folder that holds one); empty: a
        // TrashError's.
        std::string holdsMountSentence{};
    };

    // The trashes that prepared moves use, each opened once: by its path.
    using OpenTrashes = std::map<std::string, std::shared_ptr<const TrashFolder>>;

    explicit FreedesktopTrash(Services services) : services_(std::move(services)) {}

    // The live trash: $XDG_DATA_HOME (when absolute) or ~/.local/share, the
    // real user id, the system clock and the system's mounts, with the judge
    // given (none by default).
    static FreedesktopTrash system(decltype(Services::judge) judge = {});
    static std::string homeTrashPath();
    void setHoldsMountSentence(std::string sentence) { services_.holdsMountSentence = std::move(sentence); }

    // Moves the item at the absolute `path` (a symbolic link is moved as the
    // link) and returns its path inside the trash's files folder; its info
    // file is on the disk before it moves. Its folder is opened once; the
    // real path read from that descriptor is what is judged, recorded and
    // moved, relative to the same descriptor. Throws NeverReclaimedError with
    // the judge's sentence when it refuses, TrashUnusableError for an item of
    // the home trash's volume when that trash cannot be used (it goes to no
    // other), and TrashError::cannotMove when it cannot be moved; the caller
    // checks for a missing item beforehand.
    std::string trash(const std::string& path) const;

    // Makes the move of `path` ready: opens its folder (once: the item moves
    // out of that folder), judges its real path, checks that it is the
    // scanned item when `scanned` says what the scan found, chooses its
    // trash (opened once into `trashes`) and the first name free in both its
    // files and info folders, and makes the text of its info file; nothing
    // is written. Throws NeverReclaimedError when the judge refuses,
    // ChangedItemError when it is not the scanned item, TrashUnusableError
    // as trash() does, else TrashError::cannotMove.
    PreparedTrashMove prepare(const std::string& path, OpenTrashes& trashes,
                              const std::optional<ScannedItem>& scanned = std::nullopt) const;
    // Creates (O_EXCL) and writes the info file of a prepared move under the
    // name prepare() chose, not yet synced. A name taken since, in files/ or
    // info/, is not traded for another (the caller recorded that one): the
    // move is then given up and throws TrashError::cannotMove, as for any
    // other failure, and holds nothing in the trash.
    void writeInfo(PreparedTrashMove& move) const;
    // Makes the info files of the prepared moves durable: one syncfs of each
    // file system that holds their info folders, then an fsync of each info
    // folder. Throws std::system_error when a sync failed.
    void syncInfo(const std::vector<PreparedTrashMove>& moves) const;
    // Moves a prepared item whose info file is written and synced and
    // returns its place (TrashError::cannotMove when it is not written).
    // Right before the rename the item is judged again where it is now, from
    // the mount table as it is then, and checked against what the scan found
    // once more; right after it, what moved is checked in the Trash
    // (CheckedRename), and what is not the scanned item goes back where it
    // was and fails with ChangedItemError. A name in files/ taken meanwhile
    // is not traded for another: the move fails (the record names that
    // place). An item that does not move loses its info file; throws
    // NeverReclaimedError or ChangedItemError as prepare() does, else
    // TrashError (fileMissing when the item is gone from its folder).
    std::string move(PreparedTrashMove& move) const;
    // The look once more after the renames, with the mount table as it is
    // then: each moved folder that now holds a mount goes back where it was,
    // its info file goes, and its entry is holdsMountSentence. Moved items
    // that hold none keep nothing there. The mount table is read afresh:
    // a rename moves the mounts inside along without a mount event.
    std::vector<std::optional<std::string>> moveBackHoldingMounts(
        std::vector<PreparedTrashMove*> moved) const;
    // Makes the renames of the moved items durable: one syncfs of each file
    // system they were made on. Throws std::system_error when a sync failed.
    void syncMoves(const std::vector<PreparedTrashMove>& moved) const;
    // Removes the info file of a prepared move that will not be carried out.
    void withdraw(PreparedTrashMove& move) const;
    // Withdraws the prepared moves, then syncs each of their info folders
    // once, so the removals are on the disk before the run goes on and a
    // power cut after it leaves none of those info files behind. A failed
    // sync is not reported: the removals still reach the disk in time.
    void withdraw(std::vector<PreparedTrashMove>& moves) const;

    // The value of a trashinfo Path= key: bytes outside the unreserved set
    // and "/" written as %XX.
    static std::string percentEncode(const std::string& path);
    // A trashinfo DeletionDate= value: local time, YYYY-MM-DDThh:mm:ss.
    static std::string deletionDate(std::chrono::system_clock::time_point when);

private:
    // The item's real path, judged right after its folder is opened and
    // before anything is reserved for it: throws NeverReclaimedError with the
    // judge's sentence when it refuses.
    void judge(const std::string& realPath) const;
    // The trash for an item of `device` whose real path is `original`.
    std::shared_ptr<const TrashFolder> trashFor(const std::string& path, const std::string& original,
                                                dev_t device, OpenTrashes& trashes) const;
    // Judges the item again where it is now and checks it against the scan:
    // throws as prepare().
    void recheck(const PreparedTrashMove& move) const;
    std::vector<std::string> mountPoints() const;
    // The move of `path` with its folder opened and the item's real path read.
    PreparedTrashMove opened(const std::string& path) const;
    // The text of the info file of a move whose trash is chosen.
    std::string infoText(const PreparedTrashMove& move) const;
    // Creates and writes the move's info file as `candidate`, when that name
    // is free in files/ and info/: 0, else the errno (EEXIST: taken).
    int writeInfoAt(PreparedTrashMove& move, const std::string& candidate) const;

    Services services_;
};

}  // namespace velmora
