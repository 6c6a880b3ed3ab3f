/*
 * Applies a reclaim run's edits to one scan in a single transaction: record rows go through
 * PatchSession, and the dev cache and unused item lists are edited here. Both lists are loaded
 * once, and each change is made in the table and in the loaded copy together, so a later edit sees
 * what an earlier one left. The state of a row before its first change is kept, and these states
 * go into the receipt with the byte count. The session is finished only after the last edit.
 */
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexPatch/ReclaimedDevCaches.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "IndexPatch/PatchSession.hpp"
#include "IndexPatch/ReclaimIndexTransaction.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {
namespace {

constexpr const char* kDeleteUnused = "DELETE FROM unused_items WHERE scanId = ? AND kind = ? AND path = ?";

// The check for a slash right after the prefix keeps siblings apart: /a/b covers /a/b and /a/b/c,
// but not /a/bc.
bool atOrBelow(const std::string& candidate, const std::string& path) {
    return candidate == path ||
           (candidate.size() > path.size() && candidate.starts_with(path) && candidate[path.size()] == '/');
}

bool matches(const std::string& candidate, const std::string& path, bool exactOnly) {
    return exactOnly ? candidate == path : atOrBelow(candidate, path);
}

// The removed place lies inside the row's folder.
bool inside(const std::string& path, const std::string& folder) {
    // Looks the other way from atOrBelow(): here the list row is the outer folder. The path must
    // go on for at least one character after the slash, so a folder is not inside itself.
    return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

std::string devCacheKey(const DevCacheRecord& row) {
    // The zero byte keeps the two parts apart, as a path cannot contain one; plain joining would
    // give "ab" with "c" and "a" with "bc" the same key.
    return row.detectorName + '\0' + row.path;
}

std::string unusedKey(const UnusedRowSnapshot& row) {
    return row.kind + '\0' + row.path;
}

// The first state wins.
template <class Map, class Row>
void remember(Map& before, const std::string& key, const Row& row) {
    // try_emplace() leaves an existing entry alone, so a row that two edits shrink from 500 to 300
    // to 100 is remembered at 500.
    before.try_emplace(key, row);
}

std::vector<DevCacheRecord> devCacheRows(SQLiteDatabase& db, const std::string& scanId) {
    auto st = db.prepare(
        "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
        "membersJSON,"
        " duplicatesJSON FROM dev_caches WHERE scanId = ?");
    st.bind(1, scanId);
    std::vector<DevCacheRecord> rows;
    while (st.step()) rows.push_back(ReclaimedDevCaches::rowOf(st));
    return rows;
}

void deleteDevCache(SQLiteDatabase& db, const DevCacheRecord& row) {
    db.run("DELETE FROM dev_caches WHERE id = ?", row.id);
}

void writeBackDevCache(SQLiteDatabase& db, const DevCacheRecord& row) {
    db.run(
        "UPDATE dev_caches SET scanId = ?, detectorName = ?, path = ?, sizeBytes = ?, safety = ?,"
        " cleanCommandJSON = ?, label = ?, note = ?, membersJSON = ?, duplicatesJSON = ? WHERE id = ?",
        row.scanId, row.detectorName, row.path, static_cast<long long>(row.sizeBytes), row.safety,
        row.cleanCommandJSON, row.label, row.note, row.membersJSON, row.duplicatesJSON, row.id);
}

std::string encodedMembers(const std::vector<DevCacheMember>& members) {
    auto list = nlohmann::json::array();
    for (const auto& member : members) list.push_back(member.toJSON());
    return list.dump();
}

template <class Vector, class Map>
std::vector<typename Vector::value_type> sortedByPath(const Map& before) {
    std::vector<typename Vector::value_type> rows;
    for (const auto& [key, row] : before) rows.push_back(row);
    // The maps are keyed by detector or kind first, so the rows need sorting to come out by path.
    // Rows with the same path keep the order the map gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return rows;
}

}  // namespace

// Cuts trailing slashes, so /a/b// becomes /a/b and compares equal to stored paths. Empty text, a
// relative path and a lone slash give nullopt, and applyReclaim() then skips the record edit.
std::optional<std::string> ReclaimIndexPatch::normalizedEditPath(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (!p.starts_with('/') || p.size() <= 1) return std::nullopt;
    return p;
}

std::vector<UnusedRowSnapshot> ReclaimIndexPatch::unusedSnapshots(SQLiteDatabase& db,
                                                                  const std::string& scanId) {
    auto st = db.prepare(
        "SELECT kind, path, title, allocSize, confidence, safety, actionJSON, signalsJSON, worktreeJSON"
        " FROM unused_items WHERE scanId = ?");
    st.bind(1, scanId);
    std::vector<UnusedRowSnapshot> rows;
    while (st.step()) {
        rows.push_back(UnusedRowSnapshot{st.columnText(0), st.columnText(1), st.columnText(2),
                                         st.columnInt64(3), st.columnText(4), st.columnText(5),
                                         st.columnText(6), st.columnText(7), st.columnOptionalText(8)});
    }
    return rows;
}

// The first case that fits a row decides: the path is a file that stays, the row itself matches,
// the row has a member list, or the removed place lies inside the row's folder. removedBytes
// counts only in the last one, and may be negative when a cleaned place now holds more than was
// indexed.
void ReclaimIndexPatch::dropDevCacheRows(SQLiteDatabase& db, std::vector<DevCacheRecord>& rows,
                                         const std::string& path, std::int64_t removedBytes, bool exactOnly,
                                         DevCacheBefore& before, std::optional<std::int64_t> fileStillThere) {
    // The index moves on only when a row stays; erasing one puts the next row at the same
    // position.
    for (std::size_t i = 0; i < rows.size();) {
        DevCacheRecord& row = rows[i];
        if (fileStillThere && row.path == path) {
            // A tool cleaned inside a file that stays (a disk image it
            // pruned): the row still stands for that file, at its size now.
            if (row.sizeBytes != *fileStillThere) {
                remember(before, devCacheKey(row), row);
                row.sizeBytes = *fileStillThere;
                writeBackDevCache(db, row);
            }
            ++i;
            continue;
        }
        if (matches(row.path, path, exactOnly)) {
            // Has to come before the erase, which ends the life of the row this reference points
            // to.
            remember(before, devCacheKey(row), row);
            deleteDevCache(db, row);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A list text made of blanks alone counts as no list, so such a row goes on to the size
        // arithmetic below.
        const bool hasMemberList =
            row.membersJSON && row.membersJSON->find_first_not_of(" \t\r\n") != std::string::npos;
        if (hasMemberList) {
            // Only the members at or below the path count, never the removed bytes.
            auto grouping = row.grouping();
            // An exact match says nothing about single members, so in that mode a grouped row
            // stays whole. So does a row whose list does not read as members.
            if (exactOnly || grouping.kind != DevCacheRecord::Grouping::Kind::members) {
                ++i;
                continue;
            }
            std::vector<DevCacheMember> kept;
            std::int64_t dropped = 0;
            for (auto& member : grouping.members) {
                if (atOrBelow(member.path, path)) {
                    dropped += member.sizeBytes;
                } else {
                    kept.push_back(std::move(member));
                }
            }
            // Moving members into kept does not shorten the original list, so equal sizes mean
            // that none was dropped.
            if (kept.size() == grouping.members.size()) {
                ++i;
                continue;
            }
            // The row has not been altered up to here; only the local lists have.
            remember(before, devCacheKey(row), row);
            if (kept.empty()) {
                deleteDevCache(db, row);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // A row of 900 that loses members of 250 goes to 650. The floor of 0 covers a stored
            // size smaller than the sum of its members.
            row.sizeBytes = std::max<std::int64_t>(0, row.sizeBytes - dropped);
            row.membersJSON = encodedMembers(kept);
            writeBackDevCache(db, row);
            ++i;
            continue;
        }
        // A folder row of 500 that loses 200 stays with 300; one that loses all 500 is deleted, as
        // an empty cache is nothing to list.
        if (removedBytes != 0 && inside(path, row.path)) {
            remember(before, devCacheKey(row), row);
            const std::int64_t size = row.sizeBytes - removedBytes;
            if (size > 0) {
                row.sizeBytes = size;
                writeBackDevCache(db, row);
                ++i;
            } else {
                deleteDevCache(db, row);
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        ++i;
    }
}

// Works like dropDevCacheRows() without the member lists and without the case of a file that
// stays.
void ReclaimIndexPatch::dropUnusedRows(SQLiteDatabase& db, const std::string& scanId,
                                       std::vector<UnusedRowSnapshot>& rows, const std::string& path,
                                       std::int64_t removedBytes, bool exactOnly, UnusedBefore& before) {
    for (std::size_t i = 0; i < rows.size();) {
        UnusedRowSnapshot& row = rows[i];
        // Pseudo-paths (image or runtime identifiers) are never matched by a path.
        if (!row.path.starts_with('/')) {
            ++i;
            continue;
        }
        if (matches(row.path, path, exactOnly)) {
            remember(before, unusedKey(row), row);
            db.run(kDeleteUnused, scanId, row.kind, row.path);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (removedBytes != 0 && inside(path, row.path)) {
            remember(before, unusedKey(row), row);
            // Unlike a dev cache row, an unused item that shrinks to 0 keeps its row.
            row.allocSize = std::max<std::int64_t>(0, row.allocSize - removedBytes);
            db.run("UPDATE unused_items SET allocSize = ? WHERE scanId = ? AND kind = ? AND path = ?",
                   static_cast<long long>(row.allocSize), scanId, row.kind, row.path);
        }
        ++i;
    }
}

ReclaimIndexReceipt ReclaimIndexPatch::applyReclaim(IndexStore& store, const std::string& scanId,
                                                    const std::vector<ReclaimIndexEdit>& edits) {
    return reclaimIndexTransaction(store, [&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        ReclaimIndexReceipt receipt(scanId);
        PatchSession session(db, scanId);
        auto devCaches = devCacheRows(db, scanId);
        auto unused = unusedSnapshots(db, scanId);
        DevCacheBefore devCachesBefore;
        UnusedBefore unusedBefore;
        std::int64_t removedBytes = 0;

        for (const auto& edit : edits) {
            switch (edit.kind) {
                case ReclaimIndexEdit::Kind::removed: {
                    const auto p = normalizedEditPath(edit.path);
                    if (!p) break;
                    const auto agg = session.remove(*p);
                    removedBytes += agg.bytes;
                    // Only paths that had record rows are listed. For others the lists are still
                    // searched, but with 0 bytes, so matching rows go and enclosing ones keep
                    // their size.
                    if (agg.rows > 0) receipt.indexedPaths.push_back(*p);
                    dropDevCacheRows(db, devCaches, *p, agg.bytes, false, devCachesBefore);
                    dropUnusedRows(db, scanId, unused, *p, agg.bytes, false, unusedBefore);
                    break;
                }
                case ReclaimIndexEdit::Kind::cleaned: {
                    const auto p = normalizedEditPath(edit.path);
                    if (!p) break;
                    // Takes out all the index knew of the place and puts back what the walk after
                    // the clean found, instead of comparing the two.
                    const auto agg = session.remove(*p);
                    std::int64_t added = 0;
                    // A place without rows in the index gets none now, so a clean cannot widen
                    // what the scan covers.
                    if (agg.rows > 0) {
                        std::vector<ScanRecord> ofScan;
                        for (const auto& record : edit.remaining) {
                            if (record.scanId == scanId) ofScan.push_back(record);
                        }
                        added = session.add(*p, ofScan, true);
                    }
                    // Only the difference counts as freed: 1000 bytes taken out and 300 put back
                    // give 700.
                    const std::int64_t delta = agg.bytes - added;
                    removedBytes += delta;
                    std::optional<std::int64_t> fileStillThere;
                    if (agg.rows > 0) {
                        for (const auto& record : edit.remaining) {
                            // Set only when the cleaned path is itself a file that is still there;
                            // its list row is then resized instead of dropped.
                            if (record.path == *p && !record.isDirectory) fileStillThere = record.allocSize;
                        }
                    }
                    // Exact matching, because the place was cleaned and not removed: its own list
                    // row goes, rows for places below it stay, and enclosing rows without members
                    // change by the difference.
                    dropDevCacheRows(db, devCaches, *p, delta, true, devCachesBefore, fileStillThere);
                    dropUnusedRows(db, scanId, unused, *p, delta, true, unusedBefore);
                    break;
                }
                case ReclaimIndexEdit::Kind::listOnly: {
                    const std::string& url = edit.path;
                    const bool isURL = ReclaimPlanItem::isURLText(url);
                    if (isURL) {
                        ReclaimPlanItem item;
                        item.path = url;
                        if (const auto filePath = item.filePath()) {
                            if (const auto p = normalizedEditPath(*filePath)) {
                                // Passing 0 bytes keeps enclosing rows at their size, since no
                                // file was removed.
                                dropDevCacheRows(db, devCaches, *p, 0, true, devCachesBefore);
                                dropUnusedRows(db, scanId, unused, *p, 0, true, unusedBefore);
                                // Leaves the whole case, so the comparison by display URL below is
                                // not made for a file URL that gave a usable path.
                                break;
                            }
                        } else if (!url.starts_with("file:")) {
                            dropDevCacheRows(db, devCaches, DevCacheRecord::storedPath(url), 0, true,
                                             devCachesBefore);
                        }
                    }
                    // dropUnusedRows() passes over pseudo-paths, so these rows are found by the
                    // URL they are displayed under.
                    for (std::size_t i = 0; i < unused.size();) {
                        if (UnusedItem::displayURL(unused[i].path) != url) {
                            ++i;
                            continue;
                        }
                        remember(unusedBefore, unusedKey(unused[i]), unused[i]);
                        db.run(kDeleteUnused, scanId, unused[i].kind, unused[i].path);
                        unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                    break;
                }
            }
        }

        // Has to precede the next line: the earlier application rows are collected only while
        // finish() runs.
        receipt.cachesPatched = session.finish();
        receipt.appRollupsBefore = session.appRollupsBefore();
        receipt.devCachesBefore = sortedByPath<std::vector<DevCacheRecord>>(devCachesBefore);
        // Gets the sorted earlier states and runs in the same transaction as the edits to those
        // rows.
        ReclaimedDevCaches::keep(db, receipt.devCachesBefore);
        receipt.unusedBefore = sortedByPath<std::vector<UnusedRowSnapshot>>(unusedBefore);
        receipt.removedBytes = removedBytes;
        return receipt;
    });
}

}  // namespace velmora
