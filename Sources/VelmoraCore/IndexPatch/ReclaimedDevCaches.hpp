// The developer-cache rows a reclaim patch changed or dropped, kept in the
// index as they were before their first change (table reclaimed_dev_caches),
// and their revival when an item comes back: the one way both an undo and a
// put-back from the Trash page give the Dev Caches, Quick Clean and the
// overview their row again. All calls run inside the caller's transaction.
#pragma once

#include <string>
#include <vector>

#include "Model/DevCacheRecord.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora::ReclaimedDevCaches {

// `candidate` is `path` or lies below it.
bool atOrBelowPath(const std::string& candidate, const std::string& path);
// The path lies at, below or above a matched path.
bool touches(const std::vector<std::string>& matchList, const std::string& path);

// Keeps the rows as they were; a row kept before keeps its first state.
void keep(SQLiteDatabase& db, const std::vector<DevCacheRecord>& rows);

// The row of a statement that selects the dev_caches columns in table order,
// the id first (NULL for a kept row).
DevCacheRecord rowOf(const SQLiteStatement& row);

// The rows kept for the scan, by path.
std::vector<DevCacheRecord> kept(SQLiteDatabase& db, const std::string& scanId);

// Puts back the rows among `rows` that concern a matched path (a row at,
// below or above one, or a member of a grouped row that is), replacing the
// scan's row of the same detector and path, and forgets them as kept.
void reviveTouching(SQLiteDatabase& db, const std::vector<DevCacheRecord>& rows,
                    const std::vector<std::string>& matchList);

}  // namespace velmora::ReclaimedDevCaches
