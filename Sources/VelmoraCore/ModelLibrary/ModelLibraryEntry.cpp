/*
 * Maps each link's detector to a tool, passing over detectors that match none, and keeps a tool at
 * its first place only.
 */
#include "ModelLibrary/ModelLibraryEntry.hpp"

#include <algorithm>

namespace velmora {

std::vector<ModelTool> ModelLibraryEntry::otherTools() const {
    std::vector<ModelTool> tools;
    for (const auto& link : links) {
        const auto other = ModelTools::fromDetectorName(link.detector);
        if (!other || *other == tool) continue;
        if (std::find(tools.begin(), tools.end(), *other) == tools.end()) tools.push_back(*other);
    }
    return tools;
}

}  // namespace velmora
