/*
 * Keeps one reclaim run per row of `reclaim_ledger` and turns entries into rows and back. Scalar
 * values go into plain columns, while items and put-back paths are encoded as JSON text. Both
 * lookups and the restore marking select the same column list and pass each row through
 * `entryFromRow`, so a row without a usable plan id or date is skipped in the same way everywhere.
 * Plan ids are put in upper case before they are bound or used as map keys, which lets callers
 * pass them in any case.
 */
#include "Ledger/ReclaimLedgerStore.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Model/Logger.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Model/UUIDText.hpp"
#include "Model/WirePath.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

using nlohmann::json;

namespace {

// The order here is a contract: `entryFromRow` reads these columns by index 0 to 9 and
// `recordLedger` binds its values in the same sequence. A column added or moved here must change
// in both. `measuredFreedBytes` is left out because it is only written, never read back into an
// entry.
constexpr const char* columns =
    "planId, recordedAt, plannedBytes, trashedBytes, cleanedBytes, freeBefore, freeAfter, freeSettled, "
    "itemsJSON, restoredJSON";

// The ledger's one encoding: compact, keys sorted (nlohmann keeps object keys
// in order), and text that is not valid UTF-8 refused rather than altered, so
// that what is stored reads back exactly. Paths are in it as WirePath writes
// them, so a path's bytes are never the cause.
std::string encode(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::strict);
}

std::string pathsText(const std::vector<std::string>& paths) {
    json array = json::array();
    for (const auto& path : paths) array.push_back(WirePath::text(path));
    return encode(array);
}

std::string itemsText(const std::vector<ReclaimLedgerItem>& items) {
    json array = json::array();
    for (const auto& item : items) array.push_back(item.toJSON());
    return encode(array);
}

// Absent text, text that does not parse, and JSON that is not an array all give an empty list. One
// object that `fromJSON` rejects by throwing empties the whole list, so a caller never sees part
// of a run's items.
std::vector<ReclaimLedgerItem> decodeItems(const std::optional<std::string>& text) {
    if (!text) return {};
    try {
        const json array = json::parse(*text);
        if (!array.is_array()) return {};
        std::vector<ReclaimLedgerItem> items;
        items.reserve(array.size());
        for (const auto& object : array) items.push_back(ReclaimLedgerItem::fromJSON(object));
        return items;
    } catch (const std::exception&) {
        return {};
    }
}

// Undoes `pathsText`, turning each stored text back into a path through `WirePath`. A single
// element that is not a string drops the list as a whole, as in `decodeItems`.
std::vector<std::string> decodePaths(const std::optional<std::string>& text) {
    if (!text) return {};
    try {
        const json array = json::parse(*text);
        if (!array.is_array()) return {};
        std::vector<std::string> paths;
        for (const auto& path : array) {
            if (!path.is_string()) return {};
            paths.push_back(WirePath::path(path.get_ref<const std::string&>()));
        }
        return paths;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

std::optional<ReclaimLedgerEntry> ReclaimLedgerStore::entryFromRow(const SQLiteStatement& row) {
    const auto planId = row.columnOptionalText(0);
    if (!planId || !isUUIDText(*planId)) return std::nullopt;
    const auto recordedAt = row.columnOptionalText(1);
    const auto date = recordedAt ? StoredDateCodec::date(*recordedAt) : std::nullopt;
    if (!date) return std::nullopt;
    ReclaimLedgerEntry entry;
    entry.planId = upperCaseUUIDText(*planId);
    entry.recordedAt = *date;
    entry.plannedBytes = row.columnInt64(2);
    entry.trashedBytes = row.columnInt64(3);
    entry.cleanedBytes = row.columnInt64(4);
    entry.freeBefore = row.columnOptionalInt64(5);
    entry.freeAfter = row.columnOptionalInt64(6);
    entry.freeSettled = row.columnOptionalInt64(7);
    entry.items = decodeItems(row.columnOptionalText(8));
    entry.restoredPaths = decodePaths(row.columnOptionalText(9));
    return entry;
}

void ReclaimLedgerStore::recordLedger(IndexStore& store, const ReclaimLedgerEntry& entry) {
    std::string items;
    std::optional<std::string> restored;
    // Encoding comes before `store.write`, so text that cannot be encoded fails before any row is
    // touched. `restored` stays unset when nothing was put back, and `decodePaths` reads an absent
    // value as an empty list.
    try {
        items = itemsText(entry.items);
        if (!entry.restoredPaths.empty()) restored = pathsText(entry.restoredPaths);
    } catch (const json::exception& error) {
        Logger::index().warning(fmt::format("Ledger entry {} not stored: {}", entry.planId, error.what()));
        // `current_exception` is taken inside the handler, where the JSON error is still the
        // active one, so the store error carries its cause.
        throw IndexStoreError::writeFailed(std::current_exception());
    }
    store.write([&](SQLiteDatabase& db) {
        // Eleven placeholders: the ten of `columns` plus `measuredFreedBytes`, which is computed
        // from the entry at this moment.
        db.run(fmt::format("INSERT OR REPLACE INTO reclaim_ledger ({}, measuredFreedBytes)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           columns),
               upperCaseUUIDText(entry.planId), StoredDateCodec::text(entry.recordedAt), entry.plannedBytes,
               entry.trashedBytes, entry.cleanedBytes, entry.freeBefore, entry.freeAfter, entry.freeSettled,
               items, restored, entry.measuredFreedBytes());
    });
}

std::vector<ReclaimLedgerEntry> ReclaimLedgerStore::ledgerEntries(IndexStore& store, std::size_t limit) {
    return store.read([&](SQLiteDatabase& db) {
        // `INDEXED BY` makes SQLite refuse the statement when that index cannot be used, rather
        // than fall back to another plan. `rowid` settles equal times, and a replaced row gets a
        // new one.
        auto st =
            db.prepare(fmt::format("SELECT {} FROM reclaim_ledger INDEXED BY idx_reclaim_ledger_recordedAt"
                                   " ORDER BY recordedAt DESC, rowid DESC LIMIT ?",
                                   columns));
        // SQLite takes a negative LIMIT as no limit. Capping at INT64_MAX first keeps a huge
        // `limit` from turning negative in the cast.
        st.bind(1, static_cast<long long>(std::min<std::size_t>(limit, INT64_MAX)));
        std::vector<ReclaimLedgerEntry> entries;
        while (st.step()) {
            // Skipped rows have already used up part of the LIMIT, so the result can be shorter
            // than `limit` even when older rows exist.
            if (auto entry = entryFromRow(st)) entries.push_back(std::move(*entry));
        }
        return entries;
    });
}

std::map<std::string, ReclaimLedgerEntry> ReclaimLedgerStore::ledgerEntries(
    IndexStore& store, const std::vector<std::string>& planIds) {
    if (planIds.empty()) return {};
    std::vector<std::string> ids;
    ids.reserve(planIds.size());
    for (const auto& id : planIds) ids.push_back(upperCaseUUIDText(id));
    return store.read([&](SQLiteDatabase& db) {
        std::map<std::string, ReclaimLedgerEntry> entries;
        // The ids are looked up in slices: 1201 ids make three statements with 500, 500 and 201
        // parameters. An id given twice, even in two slices, still ends as one map entry.
        for (std::size_t start = 0; start < ids.size(); start += planIdChunk) {
            const std::size_t count = std::min(planIdChunk, ids.size() - start);
            // Starts as all commas and then sets every second character: a count of 3 gives five
            // characters, "?,?,?". The loop condition keeps `count` at 1 or more, so the
            // subtraction cannot wrap.
            std::string marks(count * 2 - 1, ',');
            for (std::size_t i = 0; i < count; ++i) marks[i * 2] = '?';
            auto st =
                db.prepare(fmt::format("SELECT {} FROM reclaim_ledger WHERE planId IN ({})", columns, marks));
            for (std::size_t i = 0; i < count; ++i) st.bind(static_cast<int>(i + 1), ids[start + i]);
            while (st.step()) {
                if (auto entry = entryFromRow(st)) entries.insert_or_assign(entry->planId, std::move(*entry));
            }
        }
        return entries;
    });
}

void ReclaimLedgerStore::markLedgerRestored(IndexStore& store, const std::vector<std::string>& planIds,
                                            const std::vector<std::string>& paths, Date at) {
    const std::unordered_set<std::string> wanted(paths.begin(), paths.end());
    if (wanted.empty() || planIds.empty()) return;
    // A set, so ids that differ only in case select their row once.
    std::set<std::string> runs;
    for (const auto& id : planIds) runs.insert(upperCaseUUIDText(id));
    store.write([&](SQLiteDatabase& db) {
        // Each entry with the plan id text its row holds, which selects the row.
        std::vector<std::pair<std::string, ReclaimLedgerEntry>> entries;
        for (const auto& run : runs) {
            auto st = db.prepare(
                fmt::format("SELECT {} FROM reclaim_ledger WHERE planId = ? AND recordedAt <= ?", columns));
            st.bind(1, run);
            // The time bound is compared as stored text, so it relies on the order of those texts
            // following the order of the dates.
            st.bind(2, StoredDateCodec::text(at));
            while (st.step()) {
                if (auto entry = entryFromRow(st)) entries.emplace_back(st.columnText(0), std::move(*entry));
            }
        }
        for (auto& [rowId, entry] : entries) {
            std::unordered_set<std::string> known(entry.restoredPaths.begin(), entry.restoredPaths.end());
            bool gained = false;
            for (const auto& item : entry.items) {
                // `known` starts with the paths already marked and grows with each one added. With
                // items A, B, A, B already restored and both wanted, only the first A is appended,
                // giving B, A. Wanted paths that are no item of this run are ignored.
                if (wanted.contains(item.path) && known.insert(item.path).second) {
                    entry.restoredPaths.push_back(item.path);
                    gained = true;
                }
            }
            if (!gained) continue;
            db.run("UPDATE reclaim_ledger SET restoredJSON = ? WHERE planId = ?", pathsText(entry.restoredPaths),
                   rowId);
        }
    });
}

}  // namespace velmora
