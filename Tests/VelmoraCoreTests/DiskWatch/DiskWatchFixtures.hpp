// Small builders of samples, events and dates for the disk-watch tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "Model/Date.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora::test {

// Decimal gigabytes of 10^9 bytes, not 2^30, so test figures match the GB shown in the sentences.
inline constexpr std::int64_t GB = 1'000'000'000;
inline constexpr std::int64_t kTotal = 1000 * GB;

inline Date dateAt(const std::string& text) {
    // The text has to be one the codec can read, such as "2026-03-01 00:00:00", because the result
    // is dereferenced unchecked.
    return *StoredDateCodec::date(text);
}

// 2026-03-01 00:00 UTC plus minutes.
inline Date minute(double minutes) {
    // Fractions of a minute survive down to the microsecond; anything finer is cut off.
    return dateAt("2026-03-01 00:00:00") + std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::duration<double, std::ratio<60>>(minutes));
}

// A stored sample of volume "V" with `used` bytes of a 1000 GB volume in use;
// raw used space equals it unless given.
inline VolumeSample sampleAt(std::int64_t id, Date takenAt, std::int64_t used,
                             std::optional<std::int64_t> rawUsed = std::nullopt) {
    // usedBytes stays unset, so forecast tests have to fill it in themselves.
    VolumeSample s;
    s.id = id;
    s.volumeUUID = "V";
    s.takenAt = takenAt;
    s.totalBytes = kTotal;
    s.availableImportant = kTotal - used;
    s.availableRaw = kTotal - rawUsed.value_or(used);
    s.source = VolumeSampleSource::timer;
    return s;
}

inline VolumeSample freeSampleAt(std::int64_t id, Date takenAt, std::int64_t free) {
    // Converting free to used lets sampleAt turn it back: 19 GB free becomes 981 GB used and again
    // 19 GB available.
    return sampleAt(id, takenAt, kTotal - free);
}

inline GrowthEvent eventOf(std::int64_t id, WatchEventKind kind, Date openedAt, std::int64_t baselineId,
                           std::int64_t latestId, std::int64_t delta, std::int64_t threshold) {
    // Only the baseline's id is stored; a test that needs the baseline sample itself attaches it
    // afterwards.
    GrowthEvent e;
    e.id = id;
    e.volumeUUID = "V";
    e.kind = kind;
    e.openedAt = openedAt;
    e.baselineSampleId = baselineId;
    e.latestSampleId = latestId;
    e.deltaBytes = delta;
    e.thresholdBytes = threshold;
    return e;
}

inline GrowthEvent notified(GrowthEvent e, Date at, std::int64_t delta) {
    // The event is taken by value, so the caller's own stays unchanged and can be reused for other
    // cases.
    e.notifiedAt = at;
    e.notifiedDelta = delta;
    return e;
}

inline GrowthEvent closedAt(GrowthEvent e, Date at) {
    e.closedAt = at;
    return e;
}

}  // namespace velmora::test
