/*
 * One run clears the scan's old rows, passes each detector's locations through the scope filter,
 * gathers them, marks shared weights over the whole gathered set and only then writes a row per
 * location. The deletion and each insert are separate store writes, so a run that ends early
 * leaves the scan with fewer rows than were found. Detector reports go out during the gathering,
 * so they count locations in scope, not rows stored.
 */
#include "DevCaches/DevCacheEngine.hpp"

#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/DevCacheScope.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DevCaches/ModelDuplicateFinder.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Model/DescribeError.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

// Compact JSON text, or nothing when some text in it is not valid UTF-8.
std::optional<std::string> encoded(const nlohmann::json& value) {
    try {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        return std::nullopt;
    }
}

}  // namespace

DevCacheEngine::DevCacheEngine(IndexStore& store, DevCacheDetectorList detectors, const Logger& logger,
                               Clock clock)
    : store_(store), detectors_(std::move(detectors)), logger_(logger), clock_(std::move(clock)) {
    // Calling an empty std::function throws std::bad_function_call, so a missing clock is replaced
    // here and run() can call it unchecked.
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

std::optional<DevCacheRecord> DevCacheEngine::record(const DevCacheLocation& location, const std::string& scanId) {
    DevCacheRecord row;
    row.scanId = scanId;
    row.detectorName = location.detectorName;
    row.path = DevCacheRecord::storedPath(location.path);
    row.sizeBytes = location.sizeBytes;
    row.safety = std::string(rawValue(location.safety));
    row.cleanCommandJSON = location.cleanCommand.jsonText();
    row.label = location.label;
    row.note = location.note;
    if (!location.members.empty()) {
        nlohmann::json members = nlohmann::json::array();
        for (const auto& member : location.members) members.push_back(member.toJSON());
        row.membersJSON = encoded(members);
        // Members that can't be encoded refuse the whole row, while duplicates that can't be
        // encoded are merely left out and the row is still returned.
        if (!row.membersJSON) return std::nullopt;
    }
    if (location.duplicates) row.duplicatesJSON = encoded(location.duplicates->toJSON());
    return row;
}

int DevCacheEngine::run(const std::string& scanId, const OnDetector& onDetector) {
    DevCacheStore::deleteDevCaches(store_, scanId);
    // Findings count only where the scan walked.
    std::vector<std::string> roots;
    // On a failure roots stays empty, which DevCacheScope::within takes as no limit, so the run
    // goes on unfiltered.
    try {
        roots = storedRootPaths(store_, scanId);
    } catch (const std::exception& error) {
        logger_.error(
            fmt::format("scan {}: roots unreadable, every finding counts: {}", scanId, error.what()));
    }
    const std::string home = HomeFolder::path();

    std::vector<DevCacheLocation> collected;
    const int count = static_cast<int>(detectors_.size());
    for (int i = 0; i < count; ++i) {
        const auto& detector = *detectors_[static_cast<size_t>(i)];
        const auto started = clock_();
        const auto elapsed = [&] {
            return std::chrono::duration<double>(clock_() - started).count();
        };
        std::vector<DevCacheLocation> found;
        try {
            // Filtering sits inside the try as well, so an exception from it counts as this
            // detector's failure and none of its locations are collected.
            found = DevCacheScope::within(detector.detect(), roots, home);
        } catch (...) {
            const std::string error = describeError(std::current_exception());
            logger_.error(fmt::format("detector {} failed: {}", detector.name(), error));
            if (onDetector) onDetector({detector.name(), i, count, 0, 0, elapsed(), error});
            continue;
        }
        // The callback runs outside the try: an exception it throws ends the run before any row is
        // inserted, with the old rows already deleted.
        if (onDetector) {
            int64_t bytes = 0;
            for (const auto& location : found) bytes += location.sizeBytes;
            onDetector({detector.name(), i, count, static_cast<int>(found.size()), bytes, elapsed(), std::nullopt});
        }
        for (auto& location : found) collected.push_back(std::move(location));
    }

    // Marking has to wait for the last detector, because weights count as shared only between
    // locations of different detectors.
    const auto annotated = ModelDuplicateFinder::annotate(std::move(collected));
    int stored = 0;
    for (const auto& location : annotated) {
        auto row = record(location, scanId);
        if (!row) {
            logger_.error(fmt::format("detector {} found {} but its members are not valid UTF-8; not stored",
                                      location.detectorName, location.path));
            continue;
        }
        DevCacheStore::write(store_, *row);
        ++stored;
    }
    return stored;
}

}  // namespace velmora
