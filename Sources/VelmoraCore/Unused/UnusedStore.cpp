/*
 * Keeps the results of unused runs, the user's keep marks and the app launch log in SQLite tables.
 * A report is encoded to rows in memory first and then written in one `store.write`, which also
 * clears results of scans that no longer have a record. Reading is lenient: a value that does not
 * decode costs its row or falls back to an empty one, so one damaged row does not make the whole
 * read fail. Dates pass through `storedDate` and `dateFromStored`, and nested values through JSON
 * text columns.
 */
#include "Unused/UnusedStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/TextDecoding.hpp"
#include "Unused/ConcurrentPerform.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

namespace {

// Rounds down to whole microseconds, so a date read back may be slightly earlier than the one
// given but never later: 1.9999999 seconds becomes 1.999999.
std::string storedDate(UnusedDate date) {
    return StoredDateCodec::text(std::chrono::floor<std::chrono::microseconds>(date));
}

// Nothing means the text is not a stored date, and the callers choose what follows: `unusedRun`
// falls back to a default date, `appLaunchLog` skips the row.
std::optional<UnusedDate> dateFromStored(const std::string& text) {
    const auto date = StoredDateCodec::date(text);
    if (!date) return std::nullopt;
    return std::chrono::time_point_cast<UnusedDate::duration>(*date);
}

// No encoding thread is started for fewer items than this (an item's JSON
// takes some tens of microseconds, a thread's start a few).
constexpr std::size_t itemsPerEncodingThread = 250;

// One unused_items row, encoded before the transaction opens.
struct ItemRow {
    // Points into the report's items and owns nothing, so the report must outlive the row; in
    // `writeUnusedReport` it does, being the caller's for the whole call.
    const UnusedItem* item;
    std::string actionJSON;
    std::string signalsJSON;
    std::optional<std::string> worktreeJSON;
};

// The path and title columns hold the bytes as they are (a name need not be
// UTF-8); the JSON columns hold paths as WirePath writes them.
std::optional<ItemRow> encode(const UnusedItem& item) {
    // An item is encoded whole or not at all: if its action, signals or worktree has no JSON text,
    // the result is empty and the caller logs the item and leaves it out.
    auto action = UnusedJSON::text(item.suggestedAction.toJSON());
    auto signals = UnusedJSON::text(UnusedSignal::listJSON(item.signals));
    if (!action || !signals) return std::nullopt;
    std::optional<std::string> worktree;
    if (item.worktree) {
        worktree = UnusedJSON::text(item.worktree->toJSON());
        if (!worktree) return std::nullopt;
    }
    return ItemRow{&item, std::move(*action), std::move(*signals), std::move(worktree)};
}

// The JSON list of the notes that encode; the others are logged and left out.
std::string notesJSON(const std::vector<UnusedSourceNote>& notes, const std::string& scanId,
                      const Logger& log) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& note : notes) {
        auto json = note.toJSON();
        // Each note is tried on its own, so one bad text costs that note and not the whole list.
        // The dereference at the end relies on this: the list holds nothing but notes that have
        // already encoded.
        if (!UnusedJSON::text(json)) {
            log.warning(fmt::format("Left out a source note of unused scan {} whose text is not UTF-8: {}",
                                    decodeUTF8Replacing(scanId), decodeUTF8Replacing(note.message)));
            continue;
        }
        list.push_back(std::move(json));
    }
    return *UnusedJSON::text(list);
}

// Parse errors and exceptions thrown by `read` both end as an empty result, so the caller decides
// what a damaged column costs.
template <typename T, typename Read>
std::optional<T> decodeOrNothing(const std::string& text, Read&& read) {
    try {
        return read(nlohmann::json::parse(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Replaces whatever is stored for the report's scan. The run row keeps the summary's own count and
// total, so when items were left out for their text, itemCount is higher than the number of rows
// stored.
void UnusedStore::writeUnusedReport(IndexStore& store, const UnusedReport& report, const Logger& log) {
    const auto& summary = report.summary;
    const auto& scanId = summary.scanId;
    // Each item's JSON is its own: a large report encodes on a thread per
    // 250 items, at most one a core, before the transaction opens; the rows
    // keep the report's order.
    std::vector<std::optional<ItemRow>> encoded(report.items.size());
    // Writes to slot i and no other, and the vector already has its full size, so the threads need
    // no lock and the order does not depend on which finishes first.
    const auto encodeOne = [&](std::size_t i) { encoded[i] = encode(report.items[i]); };
    // 249 items are encoded on the calling thread; 1000 items pass 1000 / 250 = 4 as the thread
    // figure. From 250 up the division gives at least 1.
    if (report.items.size() >= itemsPerEncodingThread) {
        concurrentPerform(report.items.size(), encodeOne, report.items.size() / itemsPerEncodingThread);
    } else {
        for (std::size_t i = 0; i < report.items.size(); ++i) encodeOne(i);
    }
    std::vector<ItemRow> rows;
    rows.reserve(report.items.size());
    for (std::size_t i = 0; i < report.items.size(); ++i) {
        const auto& item = report.items[i];
        if (auto& row = encoded[i]) {
            // The moved row still points to its item in the report, so the path and title are not
            // copied.
            rows.push_back(std::move(*row));
        } else {
            log.warning(fmt::format("Left out an unused item of scan {} whose text is not UTF-8: {}",
                                    decodeUTF8Replacing(scanId), decodeUTF8Replacing(item.path)));
        }
    }
    const auto notes = notesJSON(summary.notes, scanId, log);
    std::optional<std::string> census;
    // Stays empty when the run has no census or the census has no JSON text.
    if (summary.worktreeCensus) census = UnusedJSON::text(summary.worktreeCensus->toJSON());

    store.write([&](SQLiteDatabase& db) {
        // The old items go first: INSERT OR REPLACE replaces just the rows that clash with a new
        // one, so items of an earlier run that are missing from this report would otherwise stay.
        db.run("DELETE FROM unused_items WHERE scanId = ?", scanId);
        auto insert = db.prepare(
            "INSERT OR REPLACE INTO unused_items "
            "(scanId, kind, path, title, allocSize, confidence, safety, actionJSON, signalsJSON, "
            "worktreeJSON) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const auto& row : rows) {
            const auto& item = *row.item;
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this must come before the binding in each round.
            insert.reset();
            // The ten values follow the column list of the INSERT above; a column added there
            // needs its value at the same place here.
            insert.bindAll(scanId, rawValue(item.kind), item.path, item.title,
                           static_cast<long long>(item.allocSize), rawValue(item.confidence),
                           rawValue(item.safety), row.actionJSON, row.signalsJSON, row.worktreeJSON);
            insert.run();
        }
        db.run(
            "INSERT OR REPLACE INTO unused_runs "
            "(scanId, computedAt, durationSeconds, itemCount, totalBytes, notesJSON, worktreeCensusJSON) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            scanId, storedDate(summary.computedAt), summary.durationSeconds,
            static_cast<long long>(summary.itemCount), static_cast<long long>(summary.totalBytes), notes,
            census);

        // Results of scans whose records are gone.
        std::vector<std::string> others;
        // The ids are collected before anything is deleted, so that the table is not changed while
        // this query is still walking it. The scan just written is excluded, so its results stay
        // even if it has no record yet.
        auto select = db.prepare("SELECT scanId FROM unused_runs WHERE scanId != ?");
        select.bind(1, scanId);
        while (select.step()) others.push_back(select.columnText(0));
        for (const auto& other : others) {
            // A scan that still has a summary record keeps its results.
            if (ScanSummaryStore::lastRowId(db, other)) continue;
            db.run("DELETE FROM unused_items WHERE scanId = ?", other);
            db.run("DELETE FROM unused_runs WHERE scanId = ?", other);
        }
    });
}

std::vector<UnusedItem> UnusedStore::unusedItems(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) { return unusedItems(db, scanId); });
}

// Takes an open database, so that it can also run inside a read or write that is already under
// way; the overload above opens a read of its own.
std::vector<UnusedItem> UnusedStore::unusedItems(SQLiteDatabase& db, const std::string& scanId) {
    // The sorting restores the order of the report, largest first and then by path, because SQL
    // promises no order without it.
    auto st = db.prepare(
        "SELECT kind, path, title, allocSize, confidence, safety, actionJSON, signalsJSON, worktreeJSON "
        "FROM unused_items WHERE scanId = ? ORDER BY allocSize DESC, path");
    // Parameters are numbered from 1, but the columns read below from 0 in the order of the
    // SELECT.
    st.bind(1, scanId);
    std::vector<UnusedItem> items;
    while (st.step()) {
        const auto kind = unusedKindFromRaw(st.columnText(0));
        const auto confidence = unusedConfidenceFromRaw(st.columnText(4));
        const auto safety = reclaimSafetyFromRaw(st.columnText(5));
        // A kind, confidence or safety with an unknown word drops the row instead of showing the
        // item with a guessed value.
        if (!kind || !confidence || !safety) continue;
        auto action = decodeOrNothing<UnusedAction>(st.columnText(6), UnusedAction::fromJSON);
        auto signals =
            decodeOrNothing<std::vector<UnusedSignal>>(st.columnText(7), UnusedSignal::listFromJSON);
        if (!action || !signals) continue;
        std::optional<WorktreeDetail> worktree;
        // The worktree detail is optional, so unlike the action and the signals a damaged one does
        // not drop the item, which is returned without it.
        if (const auto text = st.columnOptionalText(8)) {
            worktree = decodeOrNothing<WorktreeDetail>(*text, WorktreeDetail::fromJSON);
        }
        // The values follow the field order of `UnusedItem`, not the column order: the kind is
        // column 0 but comes fourth.
        items.push_back({st.columnText(1), st.columnText(2), st.columnInt64(3), *kind, std::move(*signals),
                         *confidence, std::move(*action), *safety, std::move(worktree)});
    }
    return items;
}

std::optional<UnusedRunSummary> UnusedStore::unusedRun(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<UnusedRunSummary> {
        auto st = db.prepare(
            "SELECT computedAt, durationSeconds, itemCount, totalBytes, notesJSON, worktreeCensusJSON "
            "FROM unused_runs WHERE scanId = ?");
        st.bind(1, scanId);
        // Nothing means that no run is stored for this scan, which differs from a stored run that
        // found no items.
        if (!st.step()) return std::nullopt;
        UnusedRunSummary summary;
        summary.scanId = scanId;
        // An unreadable date becomes the default `UnusedDate`, so the rest of the summary can
        // still be returned.
        summary.computedAt = dateFromStored(st.columnText(0)).value_or(UnusedDate{});
        summary.durationSeconds = st.columnDouble(1);
        summary.itemCount = st.columnInt64(2);
        summary.totalBytes = st.columnInt64(3);
        summary.notes =
            decodeOrNothing<std::vector<UnusedSourceNote>>(st.columnText(4), [](const auto& json) {
                // Iterating a JSON object would walk its values, so other shapes are refused
                // first. The exception is caught in `decodeOrNothing`, as is one from a malformed
                // note, and either leaves the summary with an empty note list.
                if (!json.is_array()) throw std::invalid_argument("notes must be a list");
                std::vector<UnusedSourceNote> notes;
                for (const auto& note : json) notes.push_back(UnusedSourceNote::fromJSON(note));
                return notes;
            }).value_or(std::vector<UnusedSourceNote>{});
        if (const auto text = st.columnOptionalText(5)) {
            summary.worktreeCensus = decodeOrNothing<WorktreeCensus>(*text, WorktreeCensus::fromJSON);
        }
        return summary;
    });
}

void UnusedStore::keepUnused(IndexStore& store, const std::string& repoPath, const std::string& path,
                             UnusedDate at) {
    store.write([&](SQLiteDatabase& db) {
        // A row that clashes with the table's unique key is replaced, and the new date takes the
        // place of the old.
        db.run("INSERT OR REPLACE INTO unused_keep (repoPath, path, keptAt) VALUES (?, ?, ?)", repoPath, path,
               storedDate(at));
    });
}

void UnusedStore::unkeepUnused(IndexStore& store, const std::string& repoPath, const std::string& path) {
    store.write([&](SQLiteDatabase& db) {
        // Both columns must match, so the same path kept under another repository stays; a pair
        // that was not kept deletes nothing and is no error.
        db.run("DELETE FROM unused_keep WHERE repoPath = ? AND path = ?", repoPath, path);
    });
}

std::set<std::string> UnusedStore::keptUnused(IndexStore& store) {
    return store.read([](SQLiteDatabase& db) {
        // The keys come from `UnusedKeepKey::make`, so a lookup in this set must build its key the
        // same way. The date of keeping is not read.
        std::set<std::string> keys;
        auto st = db.prepare("SELECT repoPath, path FROM unused_keep");
        while (st.step()) keys.insert(UnusedKeepKey::make(st.columnText(0), st.columnText(1)));
        return keys;
    });
}

void UnusedStore::recordAppLaunch(IndexStore& store, const std::string& bundleId,
                                  const std::optional<std::string>& path, UnusedDate at) {
    const auto date = storedDate(at);
    store.write([&](SQLiteDatabase& db) {
        // The first launch of a bundle id stores the date as both first and last, with a count of
        // 1. Later ones leave firstSeenAt alone and keep the known path when none is given. A
        // launch at 10:00 followed by a late report of 09:00 gives a last launch of 10:00 and a
        // count of 2. MAX compares the dates as stored, so it relies on their text sorting by
        // time.
        db.run(
            "INSERT INTO app_launches (bundleId, path, firstSeenAt, lastLaunchedAt, launchCount) "
            "VALUES (?, ?, ?, ?, 1) "
            "ON CONFLICT(bundleId) DO UPDATE SET "
            "path = COALESCE(excluded.path, app_launches.path), "
            "lastLaunchedAt = MAX(app_launches.lastLaunchedAt, excluded.lastLaunchedAt), "
            "launchCount = app_launches.launchCount + 1",
            bundleId, path, date, date);
    });
}

AppLaunchLog UnusedStore::appLaunchLog(IndexStore& store) {
    return store.read([](SQLiteDatabase& db) {
        AppLaunchLog log;
        // Columns in table order: bundleId, path, firstSeenAt, lastLaunchedAt, launchCount.
        auto st = db.prepare("SELECT * FROM app_launches");
        while (st.step()) {
            // The columns are read by position from a SELECT *, so a new column of the table can
            // only go after launchCount without shifting these.
            const auto firstSeen = dateFromStored(st.columnText(2));
            const auto lastLaunched = dateFromStored(st.columnText(3));
            if (!firstSeen || !lastLaunched) continue;  // a row we never wrote
            AppLaunchRecord record{st.columnText(0), st.columnOptionalText(1), *firstSeen, *lastLaunched,
                                   st.columnInt64(4)};
            // Ends as the earliest first sighting among the readable rows: first dates of 5 March
            // and 2 March give 2 March. With no such row the log is returned as it was
            // constructed.
            if (!log.trackingSince || *firstSeen < *log.trackingSince) log.trackingSince = *firstSeen;
            log.records.emplace(record.bundleId, std::move(record));
        }
        return log;
    });
}

}  // namespace velmora
