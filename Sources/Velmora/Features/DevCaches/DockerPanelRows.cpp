// The Docker panel's rows.
#include "Features/DevCaches/DockerPanelRows.hpp"

#include "DevCaches/DevCacheEngine.hpp"

namespace velmora::DockerPanelRows {

// Picks the panel's rows from two sources: the index's stored rows pass through untouched unless
// an unstored snapshot and a scan id together allow rebuilding.
std::vector<DevCacheRecord> planRows(const std::optional<DockerPanelSnapshot>& snapshot,
                                     const std::vector<DevCacheRecord>& stored,
                                     const std::optional<std::string>& scanId) {
    if (!snapshot || snapshot->rowsStored || !scanId) return stored;
    std::vector<DevCacheRecord> rows;
    for (const auto& location : snapshot->inspection.locations) {
        // Three locations, one without a record, give two rows.
        if (auto row = DevCacheEngine::record(location, *scanId)) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace velmora::DockerPanelRows
