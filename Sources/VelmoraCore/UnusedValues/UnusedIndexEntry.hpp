// One index row as unused detection sees it: the path as the index spells it,
// its allocated bytes (what they cover, the file, the folder's whole subtree
// or nothing, is each read's to say), whether it is a folder, and its dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/UnusedDate.hpp"

namespace velmora {

struct UnusedIndexEntry {
    std::string path;
    std::int64_t allocSize = 0;
    bool isDirectory = false;
    std::optional<UnusedDate> modifiedAt;
    std::optional<UnusedDate> addedAt;

    bool operator==(const UnusedIndexEntry&) const = default;
};

}  // namespace velmora
