/*
 * Rows of dev_caches are read, inserted, deleted and replaced here, each operation inside one
 * store callback. Replacing first reduces stored and new rows to comparable keys, built by rowKey
 * with the help of commandKey, and touches the table only when the two sets differ. Inserting and
 * replacing refuse an abandoned scan; deleting a scan's rows does not check for it.
 */
#include "DevCaches/DevCacheStore.hpp"

#include <algorithm>

#include "Model/CleanCommand.hpp"
#include "Platform/CancellationError.hpp"

namespace velmora {

namespace {

// The column order must match the order of the values bound in write(); the record's own id is not
// among them.
constexpr const char* kInsertDevCache =
    "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
    "membersJSON, duplicatesJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Called from within the write callback, before the insert, so an abandoned scan gains no row.
void refuseAbandoned(IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

}  // namespace

std::vector<DevCacheRecord> DevCacheStore::devCaches(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        // The columns are read by position into an aggregate, so this list, the indexes 0 to 10
        // and the field order of DevCacheRecord have to change together.
        auto st = db.prepare(
            "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
            "membersJSON, "
            "duplicatesJSON FROM dev_caches WHERE scanId = ? ORDER BY sizeBytes DESC");
        st.bind(1, scanId);
        std::vector<DevCacheRecord> records;
        while (st.step()) {
            records.push_back(DevCacheRecord{
                st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3), st.columnInt64(4),
                st.columnText(5), st.columnText(6), st.columnOptionalText(7), st.columnOptionalText(8),
                st.columnOptionalText(9), st.columnOptionalText(10)});
        }
        return records;
    });
}

void DevCacheStore::write(IndexStore& store, const DevCacheRecord& r) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, r.scanId);
        db.run(kInsertDevCache, r.scanId, r.detectorName, r.path, static_cast<long long>(r.sizeBytes),
               r.safety, r.cleanCommandJSON, r.label, r.note, r.membersJSON, r.duplicatesJSON);
    });
}

void DevCacheStore::deleteDevCaches(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId); });
}

// A shell command becomes its executable and arguments joined by NUL, so the arguments "a b" and
// "a", "b" give different keys. Text that can't be parsed is its own key and so matches the same
// text exactly.
std::string DevCacheStore::commandKey(const std::string& cleanCommandJSON) {
    CleanCommand command;
    try {
        command = CleanCommand::fromJSONText(cleanCommandJSON);
    } catch (const std::exception&) {
        return cleanCommandJSON;
    }
    // Built by count, since a string made from the literal "\0" would be empty and the joined
    // parts would run together.
    const std::string nul(1, '\0');
    switch (command.kind) {
        case CleanCommand::Kind::shellCommand: {
            std::string key = command.executable;
            for (const auto& arg : command.args) key += nul + arg;
            return key;
        }
        case CleanCommand::Kind::duplicate:
            return "duplicate" + nul + std::string(rawValue(command.mode)) + nul + command.kept;
        // The key needs no folder here, because rowKey compares the row's path separately.
        case CleanCommand::Kind::removeDirectory: break;
    }
    return "trash";
}

// The id and duplicatesJSON are left out, so a difference in those alone does not cause a
// replacement. A missing label, note or members text compares equal to an empty one.
std::vector<std::string> DevCacheStore::rowKey(const DevCacheRecord& r) {
    return {r.path,
            std::to_string(r.sizeBytes),
            r.safety,
            commandKey(r.cleanCommandJSON),
            r.label.value_or(""),
            r.note.value_or(""),
            r.membersJSON.value_or("")};
}

bool DevCacheStore::replaceDevCaches(IndexStore& store, const std::string& scanId, const std::string& detectorName,
                                       const std::vector<DevCacheRecord>& records) {
    return store.write([&](SQLiteDatabase& db) {
        if (store.isAbandoned(scanId)) throw CancellationError();
        auto st = db.prepare(
            "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
            "membersJSON, duplicatesJSON FROM dev_caches WHERE scanId = ? AND detectorName = ?");
        st.bind(1, scanId);
        st.bind(2, detectorName);
        std::vector<std::vector<std::string>> stored;
        while (st.step()) {
            stored.push_back(rowKey(DevCacheRecord{
                st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3), st.columnInt64(4),
                st.columnText(5), st.columnText(6), st.columnOptionalText(7), st.columnOptionalText(8),
                st.columnOptionalText(9), st.columnOptionalText(10)}));
        }
        // These pointers refer into the caller's records, which outlive the callback.
        std::vector<const DevCacheRecord*> kept;
        std::vector<std::vector<std::string>> fresh;
        for (const auto& record : records) {
            if (record.scanId != scanId || record.detectorName != detectorName) continue;
            kept.push_back(&record);
            fresh.push_back(rowKey(record));
        }
        // Sorting makes the comparison independent of row order while still counting repeats: two
        // equal rows differ from one. With no records kept, any stored row makes the sets differ
        // and is deleted below.
        std::sort(stored.begin(), stored.end());
        std::sort(fresh.begin(), fresh.end());
        if (stored == fresh) return false;
        db.run("DELETE FROM dev_caches WHERE scanId = ? AND detectorName = ?", scanId, detectorName);
        for (const auto* r : kept) {
            db.run(
                "INSERT INTO dev_caches (id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, "
                "label, note, membersJSON, duplicatesJSON) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                r->scanId, r->detectorName, r->path, static_cast<long long>(r->sizeBytes), r->safety,
                r->cleanCommandJSON, r->label, r->note, r->membersJSON, r->duplicatesJSON);
        }
        return true;
    });
}

}  // namespace velmora
