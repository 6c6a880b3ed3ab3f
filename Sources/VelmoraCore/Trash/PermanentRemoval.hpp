// Deleting an item for good, for runs that bypass the Trash. The walk never
// follows a symbolic link (a link is removed as the link) and never leaves
// the item's file system: a folder with another file system mounted anywhere
// inside, or with a locked (immutable or append-only) entry, is refused
// before anything is deleted. What it reports freed is what went: a file
// with another name left frees nothing, and a deletion that ends part-way
// says what it had deleted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "Model/ScannedItem.hpp"
#include "Platform/FileSystemCalls.hpp"

namespace velmora {

namespace PermanentRemoval {

struct Options {
    // The path messages name in place of the path deleted (an item staged
    // under another name is named where the user saw it); empty: the path.
    std::string shownPath;
    // Gives each folder the user owns its owner write bit before deleting
    // inside it, so trees made read-only (0555 throughout) can go too.
    bool makeOwnedFoldersWritable = false;
    // Asked to stop, a folder's deletion ends between two entries and
    // throws RemovalStopped with what it had deleted.
    std::stop_token stop;
    // Told after each entry deleted inside a folder, with how many it has
    // deleted so far (a stop asked for from here comes before the next one).
    std::function<void(int64_t deletedEntries)> deleted;
    // Asked with the item's real path (its opened folder's real path joined
    // with its name) before anything is deleted: the sentence of a place
    // that is never reclaimed, or nothing. Empty: nothing is refused.
    std::function<std::optional<std::string>(const std::string& realPath)> judge;
    // What the scan found at the path, when the caller knows it: its folder
    // is then opened as the path leads (a home reached through a link works)
    // and the item is deleted only when it is that very file at that very
    // place, checked where it is and again once it was moved into a private
    // staging folder beside it (CheckedRename), from where it is deleted. A
    // folder with entries created or changed after the scan began is
    // refused, and entries that change while it is deleted are left, with
    // what holds them. It is missing only when its name is absent from the
    // folder that held it. Without it, a folder of the path that is a link
    // is refused and the item is deleted where it is.
    std::optional<ScannedItem> scanned{};
    // The renames into the staging folder and back.
    std::shared_ptr<FileSystemCalls> calls = FileSystemCalls::system();
};

// Deletes the file, link or folder tree at the absolute path, relative to
// its folder opened once, and returns what it freed: the allocated bytes of
// the files and links whose last name went (folders count nothing, as in
// the index). Throws TrashError::fileMissing when nothing is there,
// NeverReclaimedError with the judge's sentence when it refuses,
// ChangedItemError when it is not the scanned item, entries inside changed
// since the scan, or its folder is not the one that held it (nothing is
// deleted then), CleanCommandExecutorError::notRemoved when it is refused
// otherwise or nothing could be deleted, and RemovalStopped when it ended
// part-way (a stop, an entry that could not be deleted, entries left for
// changing meanwhile): it names what went, and the rest is back at its
// place.
std::int64_t remove(const std::string& path, const Options& options = {});

}  // namespace PermanentRemoval

}  // namespace velmora
