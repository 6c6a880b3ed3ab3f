// One entry of a path list: a scan record with its allocated bytes.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct CategoryPathRow {
    std::string path;
    std::int64_t allocSize = 0;
    bool isDirectory = false;

    bool operator==(const CategoryPathRow&) const = default;
};

}  // namespace velmora
