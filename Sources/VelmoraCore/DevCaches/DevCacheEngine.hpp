// Runs an ordered list of developer-cache detectors for one scan and stores
// what they find as the scan's dev_caches rows, replacing the rows of any
// earlier run. A failing detector is logged, reported and skipped; the
// others still run. Detectors run one after another on the calling thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/Logger.hpp"

namespace velmora {

class DevCacheEngine {
public:
    // Sent after each detector.
    struct DetectorReport {
        std::string name;
        int index = 0;       // position in the list, from 0
        int count = 0;       // detectors in the list
        int locations = 0;   // 0 when the detector failed
        int64_t bytes = 0;   // 0 when the detector failed
        double seconds = 0;  // from just before detect() to the report
        std::optional<std::string> error;

        bool operator==(const DetectorReport&) const = default;
    };
    using OnDetector = std::function<void(const DetectorReport&)>;
    // The clock each detector's seconds are measured with.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    DevCacheEngine(IndexStore& store, DevCacheDetectorList detectors, const Logger& logger = Logger::scan(),
                   Clock clock = {});

    // Deletes the scan's rows, runs every detector, keeps what the scan's
    // roots hold (DevCacheScope), marks shared model weights and stores one
    // row per location. Returns the number of rows
    // stored. Throws IndexStoreError::writeFailed when the deletion or an
    // insert fails; rows inserted before a failed insert stay.
    int run(const std::string& scanId, const OnDetector& onDetector = {});

    // The row for a location, not yet stored. Nothing when the location's
    // members can't be written as JSON (a path that is not UTF-8): without
    // them the row would read as the whole folder.
    static std::optional<DevCacheRecord> record(const DevCacheLocation& location, const std::string& scanId);

private:
    IndexStore& store_;
    DevCacheDetectorList detectors_;
    const Logger& logger_;
    Clock clock_;
};

}  // namespace velmora
