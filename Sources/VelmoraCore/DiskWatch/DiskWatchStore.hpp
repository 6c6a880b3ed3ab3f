// The disk watch's history in the index: free-space samples per volume,
// growth and low-space events, and one watch cursor per volume (tables of the
// migration "v12_create_disk_watch").
//
// Recording a sample stores it, reads the volume's last 48 hours with its
// open and last notified closed events, runs the rules and applies their
// actions, all in one write transaction: two recordings never interleave,
// also across processes, and a failure anywhere leaves nothing behind. The
// touched events are read back after the commit; a failure there is
// readFailed although the write stays.
//
// Every write turns a failure into IndexStoreError::writeFailed, every read
// into readFailed; all calls block. Setters of event columns address the row
// by id and change nothing, without error, when there is none.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DiskWatch/AttributionState.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "DiskWatch/WatchCursor.hpp"
#include "DiskWatch/WatchDelivery.hpp"
#include "DiskWatch/WatchEvaluation.hpp"
#include "DiskWatch/WatchEventKind.hpp"
#include "DiskWatch/WatchRetentionResult.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Date.hpp"

namespace velmora {

class DiskWatchStore {
public:
    struct WatchRetention {
        // No sample newer than this is deleted.
        static constexpr std::chrono::seconds allSamples{604'800};
        // One sample per volume and UTC hour back to here.
        static constexpr std::chrono::seconds hourlySamples{7'776'000};
        // One sample per volume and UTC day back to here.
        static constexpr std::chrono::seconds dailySamples{63'072'000};
        // Closed events older than this are deleted.
        static constexpr std::chrono::seconds events{63'072'000};
    };

    // How far back the rules look from `now`.
    static constexpr std::chrono::seconds rulesLookback{172'800};

    // Writes.
    static WatchEvaluation recordVolumeSample(IndexStore& store, const VolumeSample& sample,
                                              const DiskWatchSettings& settings, Date now,
                                              std::optional<Date> scanQuietUntil);
    // The sample as stored: with its row id, its time at the stored precision.
    static VolumeSample insertVolumeSample(IndexStore& store, const VolumeSample& sample);
    static std::vector<GrowthEvent> applyWatchActions(IndexStore& store,
                                                      const std::vector<WatchAction>& actions,
                                                      const std::string& volumeUUID, Date now);
    // Takes back a notice that never reached the user: its event gets the
    // notice marks it had before, so the rules count it as not given. A later
    // notice's marks stay.
    static void withdrawNotice(IndexStore& store, const WatchDelivery& delivery);
    static void setGrowthAttribution(IndexStore& store, std::int64_t eventId, AttributionState state,
                                     const std::optional<std::string>& json);
    // Stored with its state; with NULL JSON when it cannot be encoded.
    static void setGrowthAttribution(IndexStore& store, std::int64_t eventId,
                                     const GrowthAttribution& attribution);
    static void setGrowthExplanation(IndexStore& store, std::int64_t eventId,
                                     const std::optional<std::string>& json);
    static void acknowledgeGrowthEvent(IndexStore& store, std::int64_t eventId, Date at);
    static void setWatchCursor(IndexStore& store, const std::string& volumeUUID, std::uint64_t lastEventId,
                               Date at);
    static void clearWatchCursor(IndexStore& store, const std::string& volumeUUID);
    // Keeps every sample of the last 7 days, one per volume and UTC hour back
    // to 90 days and one per UTC day back to 730 days, and every sample an
    // event refers to; deletes closed events older than 730 days first.
    static WatchRetentionResult pruneWatchHistory(IndexStore& store, Date now);

    // Reads.
    // takenAt within since...until (no until: no upper bound), oldest first.
    static std::vector<VolumeSample> volumeSamples(IndexStore& store, const std::string& volumeUUID,
                                                   Date since, std::optional<Date> until = std::nullopt);
    // The newest sample of the volume, or of any volume without one.
    static std::optional<VolumeSample> latestVolumeSample(IndexStore& store,
                                                          const std::optional<std::string>& volumeUUID);
    // The last sample before now - lookback, then every sample since.
    static std::vector<VolumeSample> volumeSamplesForRules(IndexStore& store, const std::string& volumeUUID,
                                                           Date now, std::chrono::seconds lookback);
    static std::vector<GrowthEvent> openGrowthEvents(IndexStore& store, const std::string& volumeUUID);
    // Events that overlap from...to, oldest first.
    static std::vector<GrowthEvent> growthEvents(IndexStore& store, Date from, Date to,
                                                 const std::optional<std::string>& volumeUUID = std::nullopt,
                                                 std::optional<WatchEventKind> kind = std::nullopt);
    static std::optional<GrowthEvent> growthEvent(IndexStore& store, std::int64_t id);
    // Per kind (growth first), the closed event notified last.
    static std::vector<GrowthEvent> lastClosedGrowthEvents(IndexStore& store, const std::string& volumeUUID);
    static std::optional<WatchCursor> watchCursor(IndexStore& store, const std::string& volumeUUID);
};

}  // namespace velmora
