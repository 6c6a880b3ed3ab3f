// A path's size in an earlier scan beside its size now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Model/Date.hpp"

namespace velmora {

struct FolderGrowth {
    std::string thenScanId;
    std::optional<Date> thenDate;  // when that scan completed (or was created)
    std::int64_t thenBytes = 0;
    std::int64_t nowBytes = 0;
    // Of the growth, what reclaims moved into the Trash inside the path: not growth.
    std::int64_t setAsideBytes = 0;

    // Negative when the path shrank.
    std::int64_t deltaBytes() const { return nowBytes - thenBytes - setAsideBytes; }
    bool operator==(const FolderGrowth&) const = default;
};

}  // namespace velmora
