// Disk-watch samples and events, attributions, saved explanations, undo-log
// entries and ledger rows written into the tool fixture's index through the
// core stores; ScopedTimeZone comes along for the local date-times of the
// growth payloads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Action/SQLiteUndoLogStore.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "ScopedTimeZone.hpp"
#include "ToolFixture.hpp"

namespace velmora::test {

inline constexpr std::int64_t GB = 1'000'000'000;

// A stored sample: `used` of `total` bytes used, the rest free.
inline VolumeSample storeSample(IndexStore& store, Date takenAt, std::int64_t used, std::int64_t total = 500 * GB,
                                const std::string& volume = "VOLUME-A") {
    VolumeSample s;
    s.volumeUUID = volume;
    s.takenAt = takenAt;
    s.totalBytes = total;
    s.availableImportant = total - used;
    s.availableRaw = total - used;
    s.source = VolumeSampleSource::timer;
    return DiskWatchStore::insertVolumeSample(store, s);
}

// Opens an event through the store (closing the open one of its kind on that volume).
inline std::int64_t openEvent(IndexStore& store, WatchEventKind kind, Date openedAt, const VolumeSample& baseline,
                              const VolumeSample& latest, std::int64_t delta, std::int64_t threshold) {
    const auto touched = DiskWatchStore::applyWatchActions(
        store, {WatchAction::open(WatchEventDraft{kind, openedAt, *baseline.id, *latest.id, delta, threshold})},
        latest.volumeUUID, openedAt);
    for (const auto& event : touched) {
        if (event.isOpen() && event.kind == kind) return event.id;
    }
    ADD_FAILURE() << "no event was opened";
    return 0;
}

// An open event row written directly: the store keeps one open event per
// volume and kind, so a pile of open events needs the table itself.
inline std::int64_t insertOpenEvent(IndexStore& store, WatchEventKind kind, Date openedAt, std::int64_t baselineId,
                                    std::int64_t latestId, const std::string& volume = "VOLUME-A") {
    return store.write([&](SQLiteDatabase& db) {
        db.run("INSERT INTO growth_events (volumeUUID, kind, openedAt, baselineSampleId, latestSampleId, deltaBytes, "
               "thresholdBytes, attributionState) VALUES (?, ?, ?, ?, ?, ?, ?, 'pending')",
               volume, rawValue(kind), StoredDateCodec::text(openedAt), baselineId, latestId, 31 * GB, 30 * GB);
        return db.lastInsertRowId();
    });
}

inline UndoLogEntry undoEntry(const std::string& planId, Date createdAt, std::vector<std::int64_t> sizes,
                              ReclaimMode mode = ReclaimMode::trash, const std::string& scanId = "SCAN") {
    UndoLogEntry entry;
    entry.planId = planId;
    entry.scanId = scanId;
    entry.createdAt = createdAt;
    entry.mode = mode;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        ReclaimPlanItem item;
        item.path = ReclaimPlanItem::fileURL("/home/user/cache-" + planId.substr(0, 4) + "-" + std::to_string(i));
        item.sizeBytes = sizes[i];
        item.source = ReclaimSource::devCache("Xcode");
        entry.succeededItems.push_back(item);
    }
    return entry;
}

inline ReclaimLedgerEntry ledgerEntry(const std::string& planId, Date recordedAt, std::optional<std::int64_t> before,
                                      std::optional<std::int64_t> after, std::optional<std::int64_t> settled) {
    ReclaimLedgerEntry entry;
    entry.planId = planId;
    entry.recordedAt = recordedAt;
    entry.freeBefore = before;
    entry.freeAfter = after;
    entry.freeSettled = settled;
    return entry;
}

// A plan id of the form 00000000-0000-4000-8000-00000000000N.
inline std::string planId(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return text;
}

}  // namespace velmora::test
