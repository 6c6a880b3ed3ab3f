/*
 * Finds a group's tools by a linear search that keeps first places: entries of tools A, B, A give
 * A, B.
 */
#include "ModelLibrary/ModelDuplicateGroup.hpp"

#include <algorithm>

namespace velmora {

std::vector<ModelTool> ModelDuplicateGroup::tools() const {
    std::vector<ModelTool> out;
    for (const auto& entry : entries) {
        if (std::find(out.begin(), out.end(), entry.tool) == out.end()) out.push_back(entry.tool);
    }
    return out;
}

}  // namespace velmora
