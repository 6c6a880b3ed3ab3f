// What an item that moved or went holds, measured on the disk as the index
// counts it: the allocated bytes of every file and link at and below it
// (folders count nothing), a file with several names inside counted once,
// links not followed and other file systems not entered.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::MovedBytes {

// The bytes of `name` in the open folder; 0 when it cannot be read.
std::int64_t of(int folderFd, const std::string& name);

}  // namespace velmora::MovedBytes
