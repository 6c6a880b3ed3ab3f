/*
 * Builds a database in two steps: the migrator brings the schema to a named migration, then the
 * sqlite3 program fills scan_records in bulk.
 */
#include "SlowUpdateIndex.hpp"

#include <exception>

#include "IndexStore/IndexSchema.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SQLitePool.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

std::optional<std::string> writeSlowUpdateIndex(const std::filesystem::path& database) {
    {
        // The pool lives only in this block, so it is gone before the sqlite3 program opens the
        // same file.
        SQLitePool pool(database.string(), SQLitePool::Configuration{});
        IndexSchema::makeMigrator(HomeFolder::path()).migrate(pool, "v13_add_scan_incremental_cursor");
    }
    try {
        // 260 rows of 1,048,576 bytes make 272,629,760 bytes, just above 256 MiB (268,435,456).
        const auto result = runProgram("sqlite3", {database.string(), R"(
PRAGMA journal_mode = OFF;
PRAGMA synchronous = OFF;
BEGIN IMMEDIATE;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 260)
INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks,
                          modifiedAt, isDirectory, isRegularFile, scanId)
SELECT '/big/' || i, zeroblob(1048576), 1048576, 1048576, 1, 0, '2026-01-01 00:00:00.000', 0, 1, 'legacy'
FROM n;
COMMIT;)"});
        if (result.exitCode != 0) return "the sqlite3 program failed: " + result.err;
    } catch (const std::exception& e) {
        return std::string("the sqlite3 program is not available: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace velmora::test
