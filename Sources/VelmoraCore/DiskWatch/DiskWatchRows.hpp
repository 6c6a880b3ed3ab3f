// Reading the disk-watch tables' rows back into values, inside a caller's
// read or write. Queries select the column lists below in their order.
// Unknown stored texts never fail a read: an unknown kind drops the event, an
// unknown attribution state reads as pending, an unknown sample source as
// debug. A row whose required date does not parse is skipped.
#pragma once

#include <optional>
#include <vector>

#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchCursor.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

class DiskWatchRows {
public:
    static constexpr const char* sampleColumns =
        "id, volumeUUID, takenAt, totalBytes, availableImportant, availableRaw, fsEventId, source, scanId, "
        "usedBytes";
    static constexpr const char* eventColumns =
        "id, volumeUUID, kind, openedAt, closedAt, baselineSampleId, latestSampleId, deltaBytes, "
        "thresholdBytes, notifiedAt, notifiedDelta, acknowledgedAt, attributionState, attributionJSON, "
        "explanationJSON";
    static constexpr const char* cursorColumns = "volumeUUID, lastEventId, updatedAt";

    // The current row of a query over sampleColumns.
    static std::optional<VolumeSample> sample(const SQLiteStatement& row);
    // Every sample row of a bound query over sampleColumns.
    static std::vector<VolumeSample> samples(SQLiteStatement& query);
    // Every event row of a bound query over eventColumns, in query order,
    // each with its baseline and latest samples loaded by one more query.
    static std::vector<GrowthEvent> fetchEvents(SQLiteDatabase& db, SQLiteStatement& query);
    // The current row of a query over cursorColumns.
    static std::optional<WatchCursor> cursor(const SQLiteStatement& row);
};

}  // namespace velmora
