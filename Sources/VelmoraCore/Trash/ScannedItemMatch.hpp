// Whether the item a mover is about to act on, or has just moved, is the one
// the scan found. The name in the open folder must hold the very file or
// folder the scan recorded (its file resource identifier: inode and volume),
// of the same type and, where the volume tells, born at the same moment (the
// birth time the scan recorded) or of the same inode generation, so that a
// file made later under a reused inode number is another item. Before the
// act the item's real place must also be where the scan found it. An item
// whose name is absent is gone only from the folder that held it: the
// folder the path leads to must be that very folder at that place.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/ScannedItem.hpp"

namespace velmora::ScannedItemMatch {

// One statx of `name` in the open folder (not followed, no automount) with
// what a mover needs of it; nothing, with errno set, when it cannot be read.
std::optional<struct statx> statusOf(int folderFd, const std::string& name);

// What the scan's record would say of `name` in the open folder now: its
// identifier, type and birth time (else its inode generation), at
// `realPath`, with the folder's identifier; nothing when it cannot be read.
std::optional<ScannedItem> observe(int folderFd, const std::string& name, const std::string& realPath);

// The file resource identifier of `name` in the open folder (the name is not
// followed), in the scan's form; empty when it cannot be read.
std::vector<std::uint8_t> identifierOf(int folderFd, const std::string& name, const std::string& realPath);

// The file resource identifier of the open folder itself; empty when it cannot be read.
std::vector<std::uint8_t> folderIdentifierOf(int folderFd);

// Whether `status`, read of `name` in the open folder, is the scanned item
// (the place aside). An item with no identifier matches nothing.
bool matches(int folderFd, const std::string& name, const struct statx& status, const ScannedItem& scanned);

// Throws ChangedItemError::notTheScannedItem() unless `name` in the open
// folder is the scanned item and `realPath` (the folder's real path joined
// with the name) is the scanned place.
void require(int folderFd, const std::string& name, const std::string& realPath, const ScannedItem& scanned);

// For an item whose name is absent: whether the open folder (or the folder
// the item's path `itemPath` leads to) is still the one that held it, with
// its identifier and real place; true when the plan knows no folder identity.
bool isTheScannedFolder(int folderFd, const ScannedItem& scanned);
bool isInTheScannedFolder(const std::string& itemPath, const ScannedItem& scanned);

// The error of an item whose name is absent: TrashError::fileMissing(shown)
// when the folder is the one that held it, else
// ChangedItemError::notInTheScannedFolder().
[[noreturn]] void throwAbsent(bool inTheScannedFolder, const std::string& shown);

}  // namespace velmora::ScannedItemMatch
