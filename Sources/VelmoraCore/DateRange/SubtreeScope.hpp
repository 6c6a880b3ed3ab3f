// The half-open range of stored paths that lie below a folder, and the index
// a query over that range names. A stored path is below the folder exactly
// when lowerBound <= path < upperBound in byte order; the folder's own row is
// outside (except for "/", whose bounds hold every absolute path).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

struct SubtreeScope {
    static constexpr const char* scanIndex = "idx_scan_records_scanId";
    static constexpr const char* scanPathIndex = "idx_scan_records_scanId_path";
    // From this many rows on, a subtree is read through the scan index.
    static constexpr std::int64_t largeSubtreeRows = 250'000;

    std::string lowerBound;
    std::string upperBound;
    std::string indexName;

    // The scope of a folder in one scan, on a connection inside the caller's
    // read transaction; counts at most largeSubtreeRows rows to choose the
    // index. Throws the database error.
    static SubtreeScope of(SQLiteDatabase& db, const std::string& scanId, std::string_view rootPath);
    // The same when the caller knows the subtree holds at least `rowsAtLeast`
    // rows (the file count of the folder's rollup): from largeSubtreeRows on,
    // nothing is counted, unless the rollup may have merged other folders
    // into this one (a name another name composes to alike); those count.
    static SubtreeScope of(SQLiteDatabase& db, const std::string& scanId, std::string_view rootPath,
                           std::int64_t rowsAtLeast);

    // The bounds alone (normalised root), with the path index.
    static SubtreeScope bounds(std::string_view rootPath);

    bool operator==(const SubtreeScope&) const = default;
};

}  // namespace velmora
