// The last look at an unreferenced Ollama blob before it goes to the Trash:
// Ollama may have started again, or a model pulled since the scan may now
// name the blob. Asked by the leftover re-check for every path it is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"

namespace velmora::OllamaBlobRecheck {

inline constexpr const char* runningText = "Ollama is running";
inline constexpr const char* referencedText = "An installed Ollama model uses it";
inline constexpr const char* unreadableText = "Ollama's manifests could not be read";

// Nothing when the path is no file of an Ollama blobs folder (the folder of
// the environment's store, or any "blobs" folder next to a "manifests"
// folder). Otherwise the reasons against moving it, read afresh: empty when
// the move may go ahead. Never throws.
std::optional<std::vector<std::string>> blockers(const std::string& path, const DetectorEnvironment& env);

}  // namespace velmora::OllamaBlobRecheck
