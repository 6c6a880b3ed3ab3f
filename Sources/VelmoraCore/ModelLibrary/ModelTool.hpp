// The four local model stores the model library merges, named after their
// developer-cache detectors.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class ModelTool { ollama, lmStudio, huggingFace, dockerModels };

namespace ModelTools {

inline constexpr std::array<ModelTool, 4> all{ModelTool::ollama, ModelTool::lmStudio, ModelTool::huggingFace,
                                              ModelTool::dockerModels};

// "Ollama", "LMStudio", "HuggingFace" or "DockerModels".
std::string_view detectorName(ModelTool tool);
// The tool of exactly one of the four detector names (with case).
std::optional<ModelTool> fromDetectorName(std::string_view name);
// The catalog's display name of the tool's detector.
std::string displayName(ModelTool tool);

}  // namespace ModelTools

}  // namespace velmora
