/*
 * Turns rows into values by column position, so a change to a column list in the header needs the
 * index numbers here changed too. The single-row readers never step the statement; the caller must
 * already have it on a row. Events are read in two passes: the first collects them and their
 * sample ids, the second loads those samples through the same row reader and attaches them.
 */
#include "DiskWatch/DiskWatchRows.hpp"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// A null column and a text that does not parse both give nothing; the callers decide whether that
// drops the row or just leaves the field empty.
std::optional<Date> optionalDate(const SQLiteStatement& row, int column) {
    auto text = row.columnOptionalText(column);
    if (!text) return std::nullopt;
    return StoredDateCodec::date(*text);
}

// Unsigned file-system event ids are stored as their signed bit pattern.
std::optional<std::uint64_t> optionalEventId(const SQLiteStatement& row, int column) {
    // Casting back restores ids above the signed maximum: a stored -1 reads as
    // 18446744073709551615.
    auto stored = row.columnOptionalInt64(column);
    if (!stored) return std::nullopt;
    return static_cast<std::uint64_t>(*stored);
}

}  // namespace

// The date is read first, so a row without a usable one is refused before anything else is filled
// in.
std::optional<VolumeSample> DiskWatchRows::sample(const SQLiteStatement& row) {
    auto takenAt = optionalDate(row, 2);
    if (!takenAt) return std::nullopt;
    VolumeSample sample;
    sample.id = row.columnInt64(0);
    sample.volumeUUID = row.columnText(1);
    sample.takenAt = *takenAt;
    sample.totalBytes = row.columnInt64(3);
    sample.availableImportant = row.columnInt64(4);
    sample.availableRaw = row.columnInt64(5);
    sample.fsEventId = optionalEventId(row, 6);
    sample.source = volumeSampleSourceFromRaw(row.columnText(7)).value_or(VolumeSampleSource::debug);
    sample.scanId = row.columnOptionalText(8);
    sample.usedBytes = row.columnOptionalInt64(9);
    return sample;
}

// Steps the query to its end, so the caller must bind it beforehand and has no current row
// afterwards.
std::vector<VolumeSample> DiskWatchRows::samples(SQLiteStatement& query) {
    std::vector<VolumeSample> result;
    while (query.step()) {
        if (auto sample = DiskWatchRows::sample(query)) result.push_back(std::move(*sample));
    }
    return result;
}

std::vector<GrowthEvent> DiskWatchRows::fetchEvents(SQLiteDatabase& db, SQLiteStatement& query) {
    std::vector<GrowthEvent> events;
    std::set<std::int64_t> sampleIds;
    while (query.step()) {
        auto kind = watchEventKindFromRaw(query.columnText(2));
        auto openedAt = optionalDate(query, 3);
        // Dropped before its ids are collected, so a skipped event loads no samples.
        if (!kind || !openedAt) continue;
        GrowthEvent event;
        event.id = query.columnInt64(0);
        event.volumeUUID = query.columnText(1);
        event.kind = *kind;
        event.openedAt = *openedAt;
        event.closedAt = optionalDate(query, 4);
        event.baselineSampleId = query.columnInt64(5);
        event.latestSampleId = query.columnInt64(6);
        event.deltaBytes = query.columnInt64(7);
        event.thresholdBytes = query.columnInt64(8);
        event.notifiedAt = optionalDate(query, 9);
        event.notifiedDelta = query.columnOptionalInt64(10);
        event.acknowledgedAt = optionalDate(query, 11);
        event.attributionState =
            attributionStateFromRaw(query.columnText(12)).value_or(AttributionState::pending);
        event.attributionJSON = query.columnOptionalText(13);
        event.explanationJSON = query.columnOptionalText(14);
        // The set keeps one copy of an id shared by several events.
        sampleIds.insert(event.baselineSampleId);
        sampleIds.insert(event.latestSampleId);
        events.push_back(std::move(event));
    }
    if (events.empty()) return events;

    // One query for the samples of every event, the id list bound as JSON.
    auto load = db.prepare(std::string("SELECT ") + sampleColumns +
                           " FROM volume_samples WHERE id IN (SELECT value FROM json_each(?))");
    // Ids 3 and 5 are bound as the single text "[3,5]", so the statement has one parameter however
    // many events there are.
    load.bind(1, nlohmann::json(sampleIds).dump());
    std::map<std::int64_t, VolumeSample> byId;
    // The id can be dereferenced because the row reader always sets it.
    for (auto& sample : samples(load)) byId.emplace(*sample.id, std::move(sample));
    for (auto& event : events) {
        // Copied, not moved, because several events may point to the same sample. If the sample
        // row is gone or unreadable, the event is still returned with this field untouched.
        if (auto it = byId.find(event.baselineSampleId); it != byId.end()) event.baseline = it->second;
        if (auto it = byId.find(event.latestSampleId); it != byId.end()) event.latest = it->second;
    }
    return events;
}

// The event id goes through the same signed-to-unsigned cast as in samples, but this column is
// read as a plain value, not an optional one.
std::optional<WatchCursor> DiskWatchRows::cursor(const SQLiteStatement& row) {
    auto updatedAt = optionalDate(row, 2);
    if (!updatedAt) return std::nullopt;
    return WatchCursor{row.columnText(0), static_cast<std::uint64_t>(row.columnInt64(1)), *updatedAt};
}

}  // namespace velmora
