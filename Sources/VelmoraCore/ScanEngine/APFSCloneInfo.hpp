// Sizes of one file and whether it may share blocks with another.
#pragma once

#include <cstdint>

namespace velmora {

struct APFSCloneInfo {
    std::int64_t allocSize = 0;
    std::int64_t logicalSize = 0;
    bool mayShareBlocks = false;

    bool operator==(const APFSCloneInfo&) const = default;
};

}  // namespace velmora
