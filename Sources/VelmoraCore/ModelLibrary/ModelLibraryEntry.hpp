// One model held by one local model store, as the model library lists it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/DevCacheDuplicates.hpp"
#include "Model/DevCacheRecord.hpp"
#include "ModelLibrary/ModelTool.hpp"

namespace velmora {

struct ModelLibraryEntry {
    std::string path;  // the row's stored path; also the entry's identity
    std::string name;
    ModelTool tool = ModelTool::ollama;
    bool isMLX = false;
    int64_t sizeBytes = 0;
    std::optional<std::chrono::system_clock::time_point> date;
    std::string safety;
    // One link per pair of this model's weight file and a copy another tool holds.
    std::vector<DevCacheDuplicates::Entry> links;
    // How many weight files the duplicate finder examined; absent without an
    // annotation and for links rebuilt from a note.
    std::optional<int64_t> weightCount;
    DevCacheRecord record;

    const std::string& id() const { return path; }
    // The other tools the links name, in link order, without this entry's own.
    std::vector<ModelTool> otherTools() const;

    bool operator==(const ModelLibraryEntry&) const = default;
};

}  // namespace velmora
