/*
 * Inspects Docker, turns the found locations into records and replaces the detector's rows of one
 * scan with them. The inspection is returned even when nothing could be stored, with rowsStored
 * telling the two cases apart.
 */
#include "Docker/DockerRowRefresh.hpp"

#include <fmt/format.h>

#include "DevCaches/DevCacheEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"

namespace velmora::DockerRowRefresh {

Result refresh(IndexStore& store, const std::optional<std::string>& scanId, const DockerDetector& detector) {
    return refresh(store, scanId, detector, Logger::scan());
}

Result refresh(IndexStore& store, const std::optional<std::string>& scanId, const DockerDetector& detector,
               const Logger& logger) {
    // The inspection comes before the activity token is requested, so the token is not held while
    // docker answers.
    Result result{detector.inspect(), false, false};
    if (!scanId) return result;
    auto token = IndexActivity::tryBeginReclaim(store.databasePath());
    if (!token) return result;
    try {
        std::vector<DevCacheRecord> records;
        // Locations that yield no record are skipped. An empty list is still passed on, so parts
        // that are gone lose their rows.
        for (const auto& location : result.inspection.locations) {
            if (auto record = DevCacheEngine::record(location, *scanId)) records.push_back(std::move(*record));
        }
        result.rowsChanged = DevCacheStore::replaceDevCaches(store, *scanId, detector.name(), records);
        result.rowsStored = true;
    } catch (const std::exception& error) {
        logger.error(fmt::format("docker rows refresh failed: {}", error.what()));
        result.rowsChanged = false;
        result.rowsStored = false;
    }
    // Reached after success and after a caught failure alike, so the token is ended in both cases.
    token->end();
    return result;
}

}  // namespace velmora::DockerRowRefresh
