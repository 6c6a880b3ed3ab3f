// Models whose weights several tools store: at least two entries of at least
// two tools, largest first, and the bytes the copies beyond the first take.
#pragma once

#include <cstdint>
#include <vector>

#include "ModelLibrary/ModelLibraryEntry.hpp"

namespace velmora {

struct ModelDuplicateGroup {
    std::vector<ModelLibraryEntry> entries;
    int64_t extraBytes = 0;

    // The distinct tools of the entries, in entry order.
    std::vector<ModelTool> tools() const;

    bool operator==(const ModelDuplicateGroup&) const = default;
};

}  // namespace velmora
