// Constants of the Ask filters.
#pragma once

#include <cstdint>

namespace velmora {

struct AskFilterDefaults {
    // 100 MB: the minimum size a filter question that names no size assumes,
    // so that it never lists the many small files of a disk.
    static constexpr std::int64_t sizeFloor = 100'000'000;
};

}  // namespace velmora
