// How far an index file is behind the schema, read without migrating, and
// whether bringing it up to date is slow (the scan-records index build on a
// large index). Also the free space and file-cache helpers around that slow
// migration.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteMigrator.hpp"

namespace velmora {

struct IndexMigrationStatus {
    // Below this many live bytes no migration counts as slow (256 MiB).
    static constexpr std::int64_t slowThresholdBytes = 268'435'456;
    static constexpr double secondsPerGiB = 16.0;
    static constexpr std::int64_t extraFreeBytes = 1'073'741'824;

    std::vector<std::string> pendingMigrations;
    std::int64_t liveBytes = 0;
    std::int64_t fileBytes = 0;

    bool operator==(const IndexMigrationStatus&) const = default;

    bool isUpToDate() const { return pendingMigrations.empty(); }
    bool needsSlowUpdate() const;
    double estimatedSeconds() const;
    std::int64_t requiredFreeBytes() const;

    // The status of the file, through a short-lived read-only connection; a
    // missing file is reported as new and not created. Throws SQLiteError.
    static IndexMigrationStatus read(const std::filesystem::path& databasePath);
    // The same from an open connection, inside the caller's transaction.
    static IndexMigrationStatus read(SQLiteDatabase& db, const SQLiteMigrator& migrator,
                                     const std::filesystem::path& databasePath);

    // Free bytes on the volume of the database file, or none when unknown.
    static std::optional<std::int64_t> availableBytes(const std::filesystem::path& databasePath);

    // Reads the file once so the slow migration finds it in the file cache;
    // skipped for files larger than 60% of physical memory. Never fails.
    static void prewarm(const std::filesystem::path& databasePath, std::int64_t liveBytes);
};

}  // namespace velmora
