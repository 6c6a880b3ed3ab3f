// One of the largest files directly inside a folder, as a rollup keeps it,
// and the order in which a folder's list of them is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Model/UnicodeNames.hpp"

namespace velmora {

struct FileEntry {
    std::string name;
    std::int64_t bytes = 0;
    int category = 6;  // slot 0 to 6

    bool operator==(const FileEntry&) const = default;
};

// More bytes rank higher; among equal sizes, the name that sorts first.
inline bool ranksAbove(const FileEntry& a, const FileEntry& b) {
    return a.bytes > b.bytes || (a.bytes == b.bytes && UnicodeNames::less(a.name, b.name));
}

// The index of the entry that leaves a full list first: the one every other
// ranks above. `files` must not be empty.
inline std::size_t lowestRanked(const std::vector<FileEntry>& files) {
    std::size_t choice = 0;
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (ranksAbove(files[choice], files[i])) choice = i;
    }
    return choice;
}

}  // namespace velmora
