// One merged view of the models that Ollama, LM Studio, Hugging Face and
// Docker Model Runner hold, built from a scan's developer-cache rows: one
// entry per model, MLX marks, and groups of models whose weights several
// tools store. Pure computation over values; dates and the MLX marks that
// need the disk come from the probe.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Model/DevCacheRecord.hpp"
#include "ModelLibrary/ModelDuplicateGroup.hpp"
#include "ModelLibrary/ModelLibraryEntry.hpp"
#include "ModelLibrary/ModelTool.hpp"

namespace velmora {

struct ModelLibrary {
    // What the probe found on disk for one model path.
    struct Probe {
        std::optional<std::chrono::system_clock::time_point> date;
        bool isMLX = false;
        bool operator==(const Probe&) const = default;
    };

    std::vector<ModelLibraryEntry> entries;
    std::vector<ModelDuplicateGroup> duplicateGroups;

    int64_t storedBytes() const;
    int64_t duplicateBytes() const;
    // What the models would take with every duplicated weight stored once.
    int64_t totalBytes() const { return storedBytes() - duplicateBytes(); }

    // The first group holding an entry with the entry's path.
    std::optional<ModelDuplicateGroup> group(const ModelLibraryEntry& entry) const;
    // The paths to remove so that the model stays in `keeping`: only copies
    // whose every weight file has another copy that stays.
    std::set<std::string> keepOnePaths(const ModelDuplicateGroup& group, ModelTool keeping,
                                       const std::set<std::string>& protectedPaths) const;

    static ModelLibrary build(const std::vector<DevCacheRecord>& records, const std::map<std::string, Probe>& probes);
    // The tool of a row that stands for one model; nothing for other rows.
    static std::optional<ModelTool> tool(const DevCacheRecord& record);
    // Whether one of the name's letter-and-digit tokens is "mlx" (any case).
    static bool nameLooksMLX(const std::string& name);
    // Links rebuilt from the duplicate sentence of rows stored without an annotation.
    static std::vector<ModelLibraryEntry> withLegacyLinks(const std::vector<ModelLibraryEntry>& entries);
    static std::vector<ModelDuplicateGroup> groups(const std::vector<ModelLibraryEntry>& sorted);

    bool operator==(const ModelLibrary&) const = default;
};

}  // namespace velmora
