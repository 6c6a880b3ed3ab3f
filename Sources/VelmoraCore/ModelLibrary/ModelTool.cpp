/*
 * Maps each model tool to its detector name and back, with one switch behind both directions so
 * that the two cannot drift apart.
 */
#include "ModelLibrary/ModelTool.hpp"

#include "DevCaches/DevCacheDetectorCatalog.hpp"

namespace velmora::ModelTools {

std::string_view detectorName(ModelTool tool) {
    switch (tool) {
        case ModelTool::ollama:
            return "Ollama";
        case ModelTool::lmStudio:
            return "LMStudio";
        case ModelTool::huggingFace:
            return "HuggingFace";
        case ModelTool::dockerModels:
            return "DockerModels";
    }
    return "";
}

std::optional<ModelTool> fromDetectorName(std::string_view name) {
    // Searches only the tools listed in all; an enum value missing there could not be found by its
    // name.
    for (const auto tool : all) {
        if (detectorName(tool) == name) return tool;
    }
    return std::nullopt;
}

std::string displayName(ModelTool tool) { return DevCacheDetectorCatalog::info(detectorName(tool)).displayName; }

}  // namespace velmora::ModelTools
