// The schema of the index database: eighteen named migrations, registered in
// order, that build every table and index of the index step by step, and the
// purge of legacy scans that runs inside the one slow migration.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteMigrator.hpp"

namespace velmora::IndexSchema {

// The id of the migration that builds an index over every scan record.
inline constexpr const char* scanRecordsByScanAndPathMigration = "v14_index_scan_records_by_scan_and_path";

// Migrations whose cost grows with the size of scan_records.
inline const std::set<std::string> slowMigrations{scanRecordsByScanAndPathMigration};

// The migrator with all eighteen migrations in order; `home` is the current
// user's home folder, which only the legacy purge uses.
SQLiteMigrator makeMigrator(const std::string& home);

// Deletes the rows of legacy scans (records but no `scans` row) once a
// complete scan with records covers the home folder. Runs inside the caller's
// write transaction; returns the purged scan ids in ascending order.
std::vector<std::string> purgeLegacyScansWithoutMetadata(SQLiteDatabase& db, const std::string& home);

}  // namespace velmora::IndexSchema
