// The identity of a file as the ledger keeps it: its device and inode numbers
// in decimal, "<device>:<inode>", as `stat -c %d:%i` prints them. The ledger
// stores it for an item's copy in the Trash, and regrowth compares it with the
// file now at the item's path to tell an item put back from one that grew back.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// The identity of the entry at the path, read without following a final
// symbolic link; absent when its status cannot be read.
std::optional<std::string> fileIDText(const std::string& path);

}  // namespace velmora
