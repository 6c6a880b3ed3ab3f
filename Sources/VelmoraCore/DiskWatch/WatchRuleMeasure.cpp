// Measuring watch-rule sources from scans and live.
#include "DiskWatch/WatchRuleMeasure.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>

namespace velmora::WatchRuleMeasure {

namespace {

Date systemNow() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::int64_t addClamped(std::int64_t total, std::int64_t bytes) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, std::max<std::int64_t>(bytes, 0), &sum)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return sum;
}

}  // namespace

bool LiveReading::isSlow() const {
    return seconds > slowRunLimit;
}

std::map<std::string, std::int64_t> scanBytes(const std::vector<DevCacheRecord>& records) {
    std::map<std::string, std::int64_t> result;
    for (const auto& record : records) {
        auto& total = result[record.detectorName];
        total = addClamped(total, record.sizeBytes);
    }
    return result;
}

bool allowsLiveRead(bool lowPowerMode, bool onBattery) {
    return !lowPowerMode && !onBattery;
}

std::map<std::string, LiveReading> live(const std::set<std::string>& sources, const std::set<std::string>& skip,
                                        const DevCacheDetectorList& detectors, const Clock& clock) {
    const Clock now = clock ? clock : Clock(&systemNow);
    std::set<std::string> wanted;
    for (const auto& source : sources) {
        if (liveSources.contains(source) && !skip.contains(source)) wanted.insert(source);
    }
    std::map<std::string, LiveReading> result;
    for (const auto& detector : detectors) {
        if (!detector) continue;
        const std::string name = detector->name();
        if (!wanted.contains(name)) continue;
        const Date started = now();
        std::vector<DevCacheLocation> locations;
        try {
            locations = detector->detect();
        } catch (const std::exception&) {
            continue;  // the source keeps its last reading
        }
        LiveReading reading;
        for (const auto& location : locations) {
            if (location.detectorName != name) continue;
            reading.bytes = addClamped(reading.bytes, location.sizeBytes);
            ++reading.rows;
        }
        reading.seconds = std::chrono::duration<double>(now() - started).count();
        result[name] = reading;
    }
    return result;
}

}  // namespace velmora::WatchRuleMeasure
