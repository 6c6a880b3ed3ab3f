// One other tool named in a duplicate-weights note: its display name and the
// label of its row.
#pragma once

#include <string>

namespace velmora {

struct ModelDuplicateRef {
    std::string toolName;
    std::string label;

    bool operator==(const ModelDuplicateRef&) const = default;
};

}  // namespace velmora
