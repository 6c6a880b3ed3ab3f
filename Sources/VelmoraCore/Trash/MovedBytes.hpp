// What items that moved hold, measured on the disk as the index counts it:
// the allocated bytes of every file and link at and below each (folders
// count nothing), links not followed and other file systems not entered. A
// file with several names counts once, and only once every name it has is
// among what moved: a name whose file keeps another name elsewhere frees
// nothing, as du counts a file once and as its link count shows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace velmora::MovedBytes {

struct Measured {
    std::int64_t bytes = 0;
    // Every folder inside could be read: else `bytes` is what could be counted.
    bool whole = true;
};

// Measures the items of one run as they move: the names of a hard-linked
// file that moved before count towards it.
class Tally {
public:
    // What `name` in the open folder holds; nothing counted when it cannot be read.
    Measured add(int folderFd, const std::string& name);

private:
    struct Linked {
        std::uint64_t namesMoved = 0;
        bool counted = false;
    };
    std::map<std::pair<dev_t, ino_t>, Linked> linked_;
};

// What `name` in the open folder holds on its own; 0 when it cannot be read.
std::int64_t of(int folderFd, const std::string& name);

}  // namespace velmora::MovedBytes
