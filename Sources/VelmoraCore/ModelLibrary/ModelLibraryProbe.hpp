// The model library's bounded look at the disk: a date for every model row
// and, for Hugging Face models, whether a revision is in MLX format. Reads
// folder listings, file facts, a config.json of at most 1,000,000 bytes and
// safetensors headers, never tensor data. Blocks while it reads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Model/DevCacheRecord.hpp"
#include "ModelLibrary/ModelLibrary.hpp"

namespace velmora::ModelLibraryProbe {

inline constexpr int64_t maxConfigBytes = 1'000'000;
inline constexpr uint64_t maxHeaderBytes = 1'000'000;

// One value per row path that the model library lists; other rows are skipped.
std::map<std::string, ModelLibrary::Probe> probe(const std::vector<DevCacheRecord>& records);

// Whether one snapshot revision folder holds an MLX model.
bool looksMLX(const std::string& revision);
// Whether a model configuration names MLX.
bool configNamesMLX(const std::string& bytes);
// The "format" of a safetensors file's header metadata.
std::optional<std::string> safetensorsFormat(const std::string& path);

}  // namespace velmora::ModelLibraryProbe
