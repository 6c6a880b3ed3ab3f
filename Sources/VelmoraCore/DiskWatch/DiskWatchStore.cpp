/*
 * Stores volume samples, growth events and watch cursors as SQL rows and carries out the rules'
 * decisions on them. The public methods pass a lambda to the store's read or write, and the
 * helpers in the unnamed namespace take the open database, so several of them can share one
 * transaction. Recording runs insertSample, the fetch helpers, the rules and apply in that order;
 * readTouched then does reads of its own. Times are compared in SQL as text, so column values and
 * bounds must come from the same codec.
 */
#include "DiskWatch/DiskWatchStore.hpp"

#include <algorithm>

#include "DiskWatch/DiskWatchRows.hpp"
#include "DiskWatch/DiskWatchRules.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

using std::string;

std::string storedDateText(Date date) {
    return StoredDateCodec::text(date);
}

// SQLite integers are signed 64-bit, so the bit pattern is kept and not the numeric value: ids
// from 2^63 up are stored as negative numbers, and 2^64 - 1 as -1. Comparing such ids by size in
// SQL would misplace them.
std::int64_t eventIdBits(std::uint64_t id) {
    return static_cast<std::int64_t>(id);
}

const string kSelectSamples = string("SELECT ") + DiskWatchRows::sampleColumns + " FROM volume_samples ";
const string kSelectEvents = string("SELECT ") + DiskWatchRows::eventColumns + " FROM growth_events ";

// The incoming sample's own id is ignored; the returned copy carries the new row id. No other
// insert may come between the INSERT and lastInsertRowId, which reports the connection's latest
// one.
VolumeSample insertSample(SQLiteDatabase& db, const VolumeSample& sample) {
    const std::string takenAt = storedDateText(sample.takenAt);
    std::optional<std::int64_t> eventId;
    if (sample.fsEventId) eventId = eventIdBits(*sample.fsEventId);
    db.run(
        "INSERT INTO volume_samples (volumeUUID, takenAt, totalBytes, availableImportant, availableRaw, "
        "fsEventId, source, scanId, usedBytes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        sample.volumeUUID, takenAt, sample.totalBytes, sample.availableImportant, sample.availableRaw,
        eventId, rawValue(sample.source), sample.scanId, sample.usedBytes);
    VolumeSample stored = sample;
    stored.id = db.lastInsertRowId();
    // The time as it reads back, so that the rules compare like with like.
    stored.takenAt = StoredDateCodec::date(takenAt).value_or(sample.takenAt);
    return stored;
}

// Two queries split at `since`: the strict < of the first and the >= of the second leave neither a
// gap nor a duplicate. The one earlier sample, if there is any, goes in front, so the result is
// oldest first. Samples at 1, 3 and 5 with since = 4 give 3, 5.
std::vector<VolumeSample> fetchSamplesForRules(SQLiteDatabase& db, const string& volumeUUID, Date since) {
    const std::string sinceText = storedDateText(since);
    auto prior = db.prepare(kSelectSamples +
                            "WHERE volumeUUID = ? AND takenAt < ? ORDER BY takenAt DESC, id DESC LIMIT 1");
    prior.bindAll(volumeUUID, sinceText);
    auto result = DiskWatchRows::samples(prior);
    auto window = db.prepare(kSelectSamples + "WHERE volumeUUID = ? AND takenAt >= ? ORDER BY takenAt, id");
    window.bindAll(volumeUUID, sinceText);
    auto rest = DiskWatchRows::samples(window);
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

std::vector<GrowthEvent> fetchOpenEvents(SQLiteDatabase& db, const string& volumeUUID) {
    auto query = db.prepare(kSelectEvents + "WHERE volumeUUID = ? AND closedAt IS NULL");
    query.bind(1, volumeUUID);
    return DiskWatchRows::fetchEvents(db, query);
}

// Runs one query per kind, so a kind adds one event at most and the result follows the order of
// allWatchEventKinds. Closed events without a notice are passed over, even when they closed later.
std::vector<GrowthEvent> fetchLastNotifiedClosed(SQLiteDatabase& db, const string& volumeUUID) {
    std::vector<GrowthEvent> result;
    for (auto kind : allWatchEventKinds) {
        auto query =
            db.prepare(kSelectEvents +
                       "WHERE volumeUUID = ? AND kind = ? AND closedAt IS NOT NULL AND notifiedAt IS NOT "
                       "NULL ORDER BY notifiedAt DESC, id DESC LIMIT 1");
        query.bindAll(volumeUUID, rawValue(kind));
        auto events = DiskWatchRows::fetchEvents(db, query);
        result.insert(result.end(), events.begin(), events.end());
    }
    return result;
}

struct Applied {
    std::vector<std::int64_t> touched;
    std::vector<WatchDelivery> deliveries;

    // Keeps ids unique in the order first touched: an Open and a Notify on the same event give one
    // id, so readTouched returns that event once.
    void touch(std::int64_t id) {
        if (std::find(touched.begin(), touched.end(), id) == touched.end()) touched.push_back(id);
    }
};

// Works strictly in list order, because a later action can depend on an earlier one: Notify looks
// its event up by kind, and that may be the row an Open just before it inserted. It must run
// inside a write, so that the actions take effect together.
Applied apply(SQLiteDatabase& db, const std::vector<WatchAction>& actions, const string& volumeUUID,
              Date now) {
    Applied applied;
    const std::string nowText = storedDateText(now);
    for (const auto& action : actions) {
        if (auto open = std::get_if<WatchAction::Open>(&action.change)) {
            const auto& draft = open->draft;
            // Closes what is still open for this volume and kind before the insert, so that
            // exactly one open event of the kind is left afterwards.
            db.run(
                "UPDATE growth_events SET closedAt = ? WHERE volumeUUID = ? AND kind = ? AND closedAt IS "
                "NULL",
                nowText, volumeUUID, rawValue(draft.kind));
            db.run(
                "INSERT INTO growth_events (volumeUUID, kind, openedAt, baselineSampleId, latestSampleId, "
                "deltaBytes, thresholdBytes, attributionState) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                volumeUUID, rawValue(draft.kind), storedDateText(draft.openedAt), draft.baselineSampleId,
                draft.latestSampleId, draft.deltaBytes, draft.thresholdBytes,
                rawValue(AttributionState::pending));
            applied.touch(db.lastInsertRowId());
        } else if (auto update = std::get_if<WatchAction::Update>(&action.change)) {
            db.run(
                "UPDATE growth_events SET latestSampleId = ?, deltaBytes = ? WHERE id = ? AND closedAt IS "
                "NULL",
                update->latestSampleId, update->deltaBytes, update->eventId);
            // No changed row means that the event is unknown or already closed; it is then not
            // reported as touched.
            if (db.changes() > 0) applied.touch(update->eventId);
        } else if (auto notify = std::get_if<WatchAction::Notify>(&action.change)) {
            std::optional<std::int64_t> target;
            WatchDelivery delivery{0, notify->notice, now, std::nullopt, std::nullopt};
            {
                // The old marks are read before the UPDATE below overwrites them, since
                // withdrawNotice needs them to restore the row. The inner block ends the SELECT's
                // statement before the same table is written.
                auto find = db.prepare(
                    "SELECT id, notifiedAt, notifiedDelta FROM growth_events WHERE volumeUUID = ? AND kind = "
                    "? "
                    "AND closedAt IS NULL ORDER BY openedAt DESC, id DESC LIMIT 1");
                find.bindAll(volumeUUID, rawValue(notify->kind));
                if (find.step()) {
                    target = find.columnInt64(0);
                    if (!find.columnIsNull(1))
                        delivery.priorNotifiedAt = StoredDateCodec::date(find.columnText(1));
                    if (!find.columnIsNull(2)) delivery.priorNotifiedDelta = find.columnInt64(2);
                }
            }
            // Without an open event of that kind there is nothing to mark, so no delivery is
            // produced. This can happen when a Close came earlier in the list.
            if (!target) continue;
            db.run("UPDATE growth_events SET notifiedAt = ?, notifiedDelta = ? WHERE id = ?", nowText,
                   notify->notifiedDelta, *target);
            applied.touch(*target);
            delivery.eventId = *target;
            applied.deliveries.push_back(delivery);
        } else if (auto close = std::get_if<WatchAction::Close>(&action.change)) {
            // The closedAt IS NULL condition keeps the first closing time when an event is closed
            // twice.
            db.run("UPDATE growth_events SET closedAt = ? WHERE id = ? AND closedAt IS NULL", nowText,
                   close->eventId);
            if (db.changes() > 0) applied.touch(close->eventId);
        }
    }
    return applied;
}

// Each id is a separate read, so an event shows its state at that moment, including later changes
// by another writer. One deleted meanwhile is left out, and the result can be shorter than `ids`.
std::vector<GrowthEvent> readTouched(IndexStore& store, const std::vector<std::int64_t>& ids) {
    std::vector<GrowthEvent> events;
    for (auto id : ids) {
        if (auto event = DiskWatchStore::growthEvent(store, id)) events.push_back(std::move(*event));
    }
    return events;
}

// Deletes the unreferenced samples of one band that are not the first of
// their volume and UTC period (the first `prefix` characters of the stored
// time).
std::int64_t thinBand(SQLiteDatabase& db, int prefix, const string& from, const string& to) {
    // Ranks the band's samples by time within each period and deletes ranks 2 and up. With prefix
    // 13, samples at 14:05, 14:20 and 14:50 rank 1, 2 and 3, and the last two go unless an event
    // refers to them. Referenced samples are ranked too, so a referenced 14:20 stays next to
    // 14:05. The range includes `from` but not `to`, so neighbouring bands share no sample.
    db.run(
        "DELETE FROM volume_samples WHERE id IN ("
        " SELECT id FROM (SELECT id, ROW_NUMBER() OVER ("
        "  PARTITION BY volumeUUID, substr(takenAt, 1, ?) ORDER BY takenAt, id) AS position"
        "  FROM volume_samples WHERE takenAt >= ? AND takenAt < ?)"
        " WHERE position > 1)"
        " AND id NOT IN (SELECT baselineSampleId FROM growth_events UNION SELECT latestSampleId FROM "
        "growth_events)",
        prefix, from, to);
    return db.changes();
}

}  // namespace

WatchEvaluation DiskWatchStore::recordVolumeSample(IndexStore& store, const VolumeSample& sample,
                                                   const DiskWatchSettings& settings, Date now,
                                                   std::optional<Date> scanQuietUntil) {
    WatchEvaluation evaluation;
    Applied applied = store.write([&](SQLiteDatabase& db) {
        evaluation.sample = insertSample(db, sample);
        const VolumeSample& stored = evaluation.sample;
        auto history = fetchSamplesForRules(db, stored.volumeUUID, now - rulesLookback);
        // The new sample is already in the table, so the fetch can return it. It is taken out by
        // id, samples later than it are dropped, and it is appended last, so the rules find it at
        // the end. Recording 12:00 with 11:50 and 12:10 stored gives 11:50, 12:00.
        std::erase_if(history,
                      [&](const VolumeSample& s) { return s.id == stored.id || s.takenAt > stored.takenAt; });
        history.push_back(stored);
        auto open = fetchOpenEvents(db, stored.volumeUUID);
        auto closed = fetchLastNotifiedClosed(db, stored.volumeUUID);
        evaluation.actions = DiskWatchRules::evaluate(history, settings, open, now, scanQuietUntil, closed);
        return apply(db, evaluation.actions, stored.volumeUUID, now);
    });
    evaluation.touchedEvents = readTouched(store, applied.touched);
    evaluation.deliveries = std::move(applied.deliveries);
    return evaluation;
}

VolumeSample DiskWatchStore::insertVolumeSample(IndexStore& store, const VolumeSample& sample) {
    return store.write([&](SQLiteDatabase& db) { return insertSample(db, sample); });
}

std::vector<GrowthEvent> DiskWatchStore::applyWatchActions(IndexStore& store,
                                                           const std::vector<WatchAction>& actions,
                                                           const std::string& volumeUUID, Date now) {
    // Follows the same path as recording, without the insert and the rules.
    Applied applied = store.write([&](SQLiteDatabase& db) { return apply(db, actions, volumeUUID, now); });
    return readTouched(store, applied.touched);
}

void DiskWatchStore::withdrawNotice(IndexStore& store, const WatchDelivery& delivery) {
    std::optional<std::string> priorAt;
    if (delivery.priorNotifiedAt) priorAt = storedDateText(*delivery.priorNotifiedAt);
    store.write([&](SQLiteDatabase& db) {
        // The last condition matches only while the row still carries this delivery's notice time.
        // A 12:00 notice with a prior one at 08:00 goes back to 08:00, but once a 13:00 notice has
        // replaced it no row matches. After a first notice both columns return to NULL.
        db.run("UPDATE growth_events SET notifiedAt = ?, notifiedDelta = ? WHERE id = ? AND notifiedAt = ?",
               priorAt, delivery.priorNotifiedDelta, delivery.eventId, storedDateText(delivery.notifiedAt));
    });
}

void DiskWatchStore::setGrowthAttribution(IndexStore& store, std::int64_t eventId, AttributionState state,
                                          const std::optional<std::string>& json) {
    store.write([&](SQLiteDatabase& db) {
        // State and JSON change in one statement, so a reader never sees the new state beside the
        // old JSON. Passing no JSON clears an earlier result.
        db.run("UPDATE growth_events SET attributionState = ?, attributionJSON = ? WHERE id = ?",
               rawValue(state), json, eventId);
    });
}

void DiskWatchStore::setGrowthAttribution(IndexStore& store, std::int64_t eventId,
                                          const GrowthAttribution& attribution) {
    setGrowthAttribution(store, eventId, attribution.state, attribution.jsonString());
}

void DiskWatchStore::setGrowthExplanation(IndexStore& store, std::int64_t eventId,
                                          const std::optional<std::string>& json) {
    store.write([&](SQLiteDatabase& db) {
        db.run("UPDATE growth_events SET explanationJSON = ? WHERE id = ?", json, eventId);
    });
}

void DiskWatchStore::acknowledgeGrowthEvent(IndexStore& store, std::int64_t eventId, Date at) {
    store.write([&](SQLiteDatabase& db) {
        db.run("UPDATE growth_events SET acknowledgedAt = ? WHERE id = ?", storedDateText(at), eventId);
    });
}

void DiskWatchStore::setWatchCursor(IndexStore& store, const std::string& volumeUUID,
                                    std::uint64_t lastEventId, Date at) {
    store.write([&](SQLiteDatabase& db) {
        // The upsert keeps one row per volume and relies on volumeUUID being unique in the table.
        // The new id replaces the old one without a comparison, so a cursor can also move back.
        db.run(
            "INSERT INTO watch_cursors (volumeUUID, lastEventId, updatedAt) VALUES (?, ?, ?) "
            "ON CONFLICT(volumeUUID) DO UPDATE SET lastEventId = excluded.lastEventId, updatedAt = "
            "excluded.updatedAt",
            volumeUUID, eventIdBits(lastEventId), storedDateText(at));
    });
}

void DiskWatchStore::clearWatchCursor(IndexStore& store, const std::string& volumeUUID) {
    store.write(
        [&](SQLiteDatabase& db) { db.run("DELETE FROM watch_cursors WHERE volumeUUID = ?", volumeUUID); });
}

WatchRetentionResult DiskWatchStore::pruneWatchHistory(IndexStore& store, Date now) {
    // All bounds derive from the same `now`, so the ranges meet exactly: before b730, b730 up to
    // b90, and b90 up to b7.
    const std::string b7 = storedDateText(now - WatchRetention::allSamples);
    const std::string b90 = storedDateText(now - WatchRetention::hourlySamples);
    const std::string b730 = storedDateText(now - WatchRetention::dailySamples);
    const std::string eventBound = storedDateText(now - WatchRetention::events);
    return store.write([&](SQLiteDatabase& db) {
        WatchRetentionResult result;
        // Goes first because an event's references protect its samples: each event deleted here
        // can free its two samples for the deletes below in the same run. Open events stay
        // whatever their age.
        db.run("DELETE FROM growth_events WHERE closedAt IS NOT NULL AND closedAt < ?", eventBound);
        result.eventsDeleted = db.changes();
        db.run(
            "DELETE FROM volume_samples WHERE takenAt < ? AND id NOT IN "
            "(SELECT baselineSampleId FROM growth_events UNION SELECT latestSampleId FROM growth_events)",
            b730);
        // changes() covers just the latest statement, so it has to be read before the next delete
        // runs.
        result.samplesDeleted = db.changes();
        result.samplesDeleted += thinBand(db, 10, b730, b90);
        result.samplesDeleted += thinBand(db, 13, b90, b7);
        return result;
    });
}

std::vector<VolumeSample> DiskWatchStore::volumeSamples(IndexStore& store, const std::string& volumeUUID,
                                                        Date since, std::optional<Date> until) {
    // A missing `until` becomes the codec's latest text, so one query with the same placeholders
    // serves both cases.
    const std::string upper = until ? storedDateText(*until) : std::string(StoredDateCodec::latestText);
    return store.read([&](SQLiteDatabase& db) {
        auto query = db.prepare(
            kSelectSamples + "WHERE volumeUUID = ? AND takenAt >= ? AND takenAt <= ? ORDER BY takenAt, id");
        query.bindAll(volumeUUID, storedDateText(since), upper);
        return DiskWatchRows::samples(query);
    });
}

std::optional<VolumeSample> DiskWatchStore::latestVolumeSample(IndexStore& store,
                                                               const std::optional<std::string>& volumeUUID) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<VolumeSample> {
        auto query =
            volumeUUID
                ? db.prepare(kSelectSamples + "WHERE volumeUUID = ? ORDER BY takenAt DESC, id DESC LIMIT 1")
                : db.prepare(kSelectSamples + "ORDER BY takenAt DESC, id DESC LIMIT 1");
        // Only the query with a volume has a placeholder to bind. Newest goes by takenAt and not
        // by insertion: a sample added late with an older time is not chosen, and equal times are
        // settled by the higher id.
        if (volumeUUID) query.bind(1, *volumeUUID);
        auto samples = DiskWatchRows::samples(query);
        if (samples.empty()) return std::nullopt;
        return samples.front();
    });
}

std::vector<VolumeSample> DiskWatchStore::volumeSamplesForRules(IndexStore& store,
                                                                const std::string& volumeUUID, Date now,
                                                                std::chrono::seconds lookback) {
    return store.read(
        [&](SQLiteDatabase& db) { return fetchSamplesForRules(db, volumeUUID, now - lookback); });
}

std::vector<GrowthEvent> DiskWatchStore::openGrowthEvents(IndexStore& store, const std::string& volumeUUID) {
    return store.read([&](SQLiteDatabase& db) {
        auto query =
            db.prepare(kSelectEvents + "WHERE volumeUUID = ? AND closedAt IS NULL ORDER BY openedAt, id");
        query.bind(1, volumeUUID);
        return DiskWatchRows::fetchEvents(db, query);
    });
}

std::vector<GrowthEvent> DiskWatchStore::growthEvents(IndexStore& store, Date from, Date to,
                                                      const std::optional<std::string>& volumeUUID,
                                                      std::optional<WatchEventKind> kind) {
    std::optional<std::string> kindText;
    if (kind) kindText = std::string(rawValue(*kind));
    return store.read([&](SQLiteDatabase& db) {
        // The plain placeholders take positions 1 and 2, so `to` is bound before `from`; ?3 and ?4
        // are each used twice, and NULL there switches that filter off. Both ends are inclusive:
        // for 10:00 to 12:00, an event open from 09:00 to 10:00 is found, and one opened at 12:01
        // is not.
        auto query = db.prepare(kSelectEvents +
                                "WHERE openedAt <= ? AND (closedAt IS NULL OR closedAt >= ?)"
                                " AND (?3 IS NULL OR volumeUUID = ?3) AND (?4 IS NULL OR kind = ?4)"
                                " ORDER BY openedAt, id");
        query.bindAll(storedDateText(to), storedDateText(from), volumeUUID, kindText);
        return DiskWatchRows::fetchEvents(db, query);
    });
}

std::optional<GrowthEvent> DiskWatchStore::growthEvent(IndexStore& store, std::int64_t id) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<GrowthEvent> {
        auto query = db.prepare(kSelectEvents + "WHERE id = ?");
        query.bind(1, id);
        auto events = DiskWatchRows::fetchEvents(db, query);
        if (events.empty()) return std::nullopt;
        return events.front();
    });
}

std::vector<GrowthEvent> DiskWatchStore::lastClosedGrowthEvents(IndexStore& store,
                                                                const std::string& volumeUUID) {
    return store.read([&](SQLiteDatabase& db) { return fetchLastNotifiedClosed(db, volumeUUID); });
}

std::optional<WatchCursor> DiskWatchStore::watchCursor(IndexStore& store, const std::string& volumeUUID) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<WatchCursor> {
        auto query = db.prepare(std::string("SELECT ") + DiskWatchRows::cursorColumns +
                                " FROM watch_cursors WHERE volumeUUID = ?");
        query.bind(1, volumeUUID);
        // The first step both tests for the row and positions the statement on it for the decoder.
        if (!query.step()) return std::nullopt;
        return DiskWatchRows::cursor(query);
    });
}

}  // namespace velmora
