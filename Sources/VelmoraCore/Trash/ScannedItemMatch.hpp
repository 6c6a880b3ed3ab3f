// Whether the item a mover is about to act on is the one the scan found:
// the name in the folder the mover opened holds the very file or folder the
// scan recorded (its file resource identifier: inode and volume), and the
// item's real place is where the scan found it.
#pragma once

#include <string>

#include "Model/ScannedItem.hpp"

namespace velmora::ScannedItemMatch {

// The file resource identifier of `name` in the open folder (the name is not
// followed), in the scan's form; empty when it cannot be read.
std::vector<std::uint8_t> identifierOf(int folderFd, const std::string& name, const std::string& realPath);

// Throws ChangedItemError::notTheScannedItem() unless `name` in the open
// folder is the scanned item and `realPath` (the folder's real path joined
// with the name) is the scanned place.
void require(int folderFd, const std::string& name, const std::string& realPath, const ScannedItem& scanned);

}  // namespace velmora::ScannedItemMatch
