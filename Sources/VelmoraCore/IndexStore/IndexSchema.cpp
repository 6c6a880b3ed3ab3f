/*
 * Defines the index schema as an ordered chain of migrations and assembles them into a migrator.
 * Most steps are fixed SQL scripts; the fourteenth is code, because it has to decide from the
 * stored scans and the home folder which old rows may go. It asks whether a completed scan already
 * covers the home folder, and if so deletes scans that have records but no metadata row, then
 * swaps the path index for one on scan and path. Later steps build on tables and columns of
 * earlier ones, so the order matters.
 */
#include "IndexStore/IndexSchema.hpp"

#include <string_view>

namespace velmora::IndexSchema {

namespace {

// Both pointers refer to string literals, which live as long as the program, so a migration can
// keep the bare pointer.
struct ScriptMigration {
    const char* identifier;
    const char* script;
};

// Every migration but the fourteenth is a fixed script.
constexpr ScriptMigration scriptsBefore14[] = {
    {"v1_create_scan_records", R"(
CREATE TABLE scan_records (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    path TEXT NOT NULL,
    fileResourceIdentifier BLOB NOT NULL,
    size INTEGER NOT NULL,
    allocSize INTEGER NOT NULL,
    linkCount INTEGER NOT NULL,
    mayShareBlocks BOOLEAN NOT NULL,
    modifiedAt DATETIME NOT NULL,
    isDirectory BOOLEAN NOT NULL,
    isRegularFile BOOLEAN NOT NULL,
    scanId TEXT NOT NULL
);
CREATE INDEX idx_scan_records_scanId ON scan_records(scanId);
CREATE INDEX idx_scan_records_path ON scan_records(path);
)"},
    {"v2_add_intelligence_columns_and_tables", R"(
ALTER TABLE scan_records ADD COLUMN category TEXT;
ALTER TABLE scan_records ADD COLUMN bundleId TEXT;
ALTER TABLE scan_records ADD COLUMN lensTags TEXT;
CREATE INDEX idx_scan_records_category ON scan_records(category);
CREATE INDEX idx_scan_records_bundleId ON scan_records(bundleId);
CREATE TABLE app_rollups (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    scanId TEXT NOT NULL,
    bundleId TEXT NOT NULL,
    displayName TEXT NOT NULL,
    totalAllocSize INTEGER NOT NULL,
    breakdownJSON TEXT NOT NULL,
    UNIQUE (scanId, bundleId)
);
CREATE INDEX idx_app_rollups_scanId ON app_rollups(scanId);
CREATE TABLE dev_caches (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    scanId TEXT NOT NULL,
    detectorName TEXT NOT NULL,
    path TEXT NOT NULL,
    sizeBytes INTEGER NOT NULL,
    safety TEXT NOT NULL,
    cleanCommandJSON TEXT NOT NULL,
    UNIQUE (scanId, detectorName, path)
);
CREATE INDEX idx_dev_caches_scanId ON dev_caches(scanId);
)"},
    {"v3_create_undo_log", R"(
CREATE TABLE undo_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    planId TEXT NOT NULL,
    scanId TEXT NOT NULL,
    createdAt DATETIME NOT NULL,
    mode TEXT NOT NULL,
    succeededItemsJSON TEXT NOT NULL,
    failedItemsJSON TEXT NOT NULL,
    trashURLsJSON TEXT NOT NULL
);
CREATE INDEX idx_undo_log_planId ON undo_log(planId);
CREATE INDEX idx_undo_log_createdAt ON undo_log(createdAt);
)"},
    {"v4_create_scans_metadata", R"(
CREATE TABLE scans (
    scanId TEXT PRIMARY KEY,
    createdAt DATETIME NOT NULL,
    rootPaths TEXT NOT NULL
);
CREATE INDEX idx_scans_createdAt ON scans(createdAt);
)"},
    {"v5_add_addedAt", R"(
ALTER TABLE scan_records ADD COLUMN addedAt DATETIME;
)"},
    {"v6_create_scan_rollup_caches", R"(
CREATE TABLE scan_stats (
    scanId TEXT NOT NULL PRIMARY KEY,
    recordCount INTEGER NOT NULL,
    totalAllocSize INTEGER NOT NULL,
    firstRowId INTEGER NOT NULL,
    lastRowId INTEGER NOT NULL
);
CREATE TABLE scan_category_stats (
    scanId TEXT NOT NULL,
    category TEXT NOT NULL,
    totalAllocSize INTEGER NOT NULL,
    recordCount INTEGER NOT NULL,
    PRIMARY KEY (scanId, category)
) WITHOUT ROWID;
CREATE TABLE dir_rollup_builds (
    treeKey INTEGER PRIMARY KEY AUTOINCREMENT,
    scanId TEXT NOT NULL,
    lastRowId INTEGER NOT NULL,
    isCurrent BOOLEAN NOT NULL
);
CREATE INDEX idx_dir_rollup_builds_scanId ON dir_rollup_builds(scanId);
CREATE TABLE dir_rollups (
    treeKey INTEGER NOT NULL,
    parentId INTEGER NOT NULL,
    name TEXT NOT NULL,
    id INTEGER NOT NULL,
    payload BLOB NOT NULL,
    PRIMARY KEY (treeKey, parentId, name)
) WITHOUT ROWID;
)"},
    {"v7_drop_date_indexes", R"(
DROP INDEX IF EXISTS idx_scan_records_scanId_addedAt;
DROP INDEX IF EXISTS idx_scan_records_scanId_modifiedAt;
)"},
    {"v8_add_scan_completedAt", R"(
ALTER TABLE scans ADD COLUMN completedAt DATETIME;
UPDATE scans SET completedAt = createdAt;
)"},
    {"v9_create_unused_items", R"(
CREATE TABLE unused_items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    scanId TEXT NOT NULL,
    kind TEXT NOT NULL,
    path TEXT NOT NULL,
    title TEXT NOT NULL,
    allocSize INTEGER NOT NULL,
    confidence TEXT NOT NULL,
    safety TEXT NOT NULL,
    actionJSON TEXT NOT NULL,
    signalsJSON TEXT NOT NULL,
    UNIQUE (scanId, kind, path)
);
CREATE INDEX idx_unused_items_scanId ON unused_items(scanId);
CREATE TABLE unused_runs (
    scanId TEXT NOT NULL PRIMARY KEY,
    computedAt DATETIME NOT NULL,
    durationSeconds DOUBLE NOT NULL,
    itemCount INTEGER NOT NULL,
    totalBytes INTEGER NOT NULL,
    notesJSON TEXT NOT NULL
);
CREATE TABLE app_launches (
    bundleId TEXT NOT NULL PRIMARY KEY,
    path TEXT,
    firstSeenAt DATETIME NOT NULL,
    lastLaunchedAt DATETIME NOT NULL,
    launchCount INTEGER NOT NULL
);
)"},
    {"v10_add_dev_cache_details", R"(
ALTER TABLE dev_caches ADD COLUMN label TEXT;
ALTER TABLE dev_caches ADD COLUMN note TEXT;
ALTER TABLE dev_caches ADD COLUMN membersJSON TEXT;
)"},
    {"v11_create_unused_keep", R"(
CREATE TABLE unused_keep (
    repoPath TEXT NOT NULL,
    path TEXT NOT NULL,
    keptAt DATETIME NOT NULL,
    PRIMARY KEY (repoPath, path)
);
ALTER TABLE unused_items ADD COLUMN worktreeJSON TEXT;
ALTER TABLE unused_runs ADD COLUMN worktreeCensusJSON TEXT;
ALTER TABLE undo_log ADD COLUMN worktreeJSON TEXT;
)"},
    {"v12_create_disk_watch", R"(
CREATE TABLE volume_samples (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    volumeUUID TEXT NOT NULL,
    takenAt DATETIME NOT NULL,
    totalBytes INTEGER NOT NULL,
    availableImportant INTEGER NOT NULL,
    availableRaw INTEGER NOT NULL,
    fsEventId INTEGER,
    source TEXT NOT NULL,
    scanId TEXT
);
CREATE INDEX idx_volume_samples_volume_takenAt ON volume_samples(volumeUUID, takenAt);
CREATE TABLE growth_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    volumeUUID TEXT NOT NULL,
    kind TEXT NOT NULL,
    openedAt DATETIME NOT NULL,
    closedAt DATETIME,
    baselineSampleId INTEGER NOT NULL,
    latestSampleId INTEGER NOT NULL,
    deltaBytes INTEGER NOT NULL,
    thresholdBytes INTEGER NOT NULL,
    notifiedAt DATETIME,
    notifiedDelta INTEGER,
    acknowledgedAt DATETIME,
    attributionState TEXT NOT NULL,
    attributionJSON TEXT,
    explanationJSON TEXT
);
CREATE INDEX idx_growth_events_open ON growth_events(volumeUUID, closedAt);
CREATE TABLE watch_cursors (
    volumeUUID TEXT NOT NULL PRIMARY KEY,
    lastEventId INTEGER NOT NULL,
    updatedAt DATETIME NOT NULL
);
)"},
    {"v13_add_scan_incremental_cursor", R"(
ALTER TABLE scans ADD COLUMN fsEventId INTEGER;
ALTER TABLE scans ADD COLUMN volumeUUIDs TEXT;
ALTER TABLE scans ADD COLUMN scanFormat TEXT;
ALTER TABLE scans ADD COLUMN scanMode TEXT;
ALTER TABLE scans ADD COLUMN baseScanId TEXT;
ALTER TABLE scans ADD COLUMN changedFolders INTEGER;
ALTER TABLE scans ADD COLUMN fullWalkAt DATETIME;
ALTER TABLE scans ADD COLUMN failedPaths TEXT;
CREATE TABLE scan_hardlinks (
    scanId TEXT NOT NULL,
    path TEXT NOT NULL,
    fileResourceIdentifier BLOB NOT NULL
);
CREATE INDEX idx_scan_hardlinks_scanId_path ON scan_hardlinks(scanId, path);
)"},
};

// Registered in the order written here, after the fourteenth step. The order counts: v20 alters
// the undo_log table that v3 creates, and v22 repeats the dev_caches columns added up to v17. A
// new step belongs at the end, since a database that has already run a script does not list it as
// pending and would miss a change made to it.
constexpr ScriptMigration scriptsAfter14[] = {
    {"v15_create_reclaim_ledger", R"(
CREATE TABLE reclaim_ledger (
    planId TEXT NOT NULL PRIMARY KEY,
    recordedAt DATETIME NOT NULL,
    plannedBytes INTEGER NOT NULL,
    trashedBytes INTEGER NOT NULL,
    cleanedBytes INTEGER NOT NULL,
    freeBefore INTEGER,
    freeAfter INTEGER,
    freeSettled INTEGER,
    measuredFreedBytes INTEGER,
    itemsJSON TEXT NOT NULL,
    restoredJSON TEXT
);
CREATE INDEX idx_reclaim_ledger_recordedAt ON reclaim_ledger(recordedAt);
)"},
    {"v16_add_scan_skipped_paths", R"(
ALTER TABLE scans ADD COLUMN skippedPaths TEXT;
)"},
    {"v17_add_dev_cache_duplicates", R"(
ALTER TABLE dev_caches ADD COLUMN duplicatesJSON TEXT;
)"},
    // Used space as df counts it; samples taken before it have none.
    {"v18_add_volume_sample_used_bytes", R"(
ALTER TABLE volume_samples ADD COLUMN usedBytes INTEGER;
)"},
    // A reclaim run's row is written before its first item and kept current
    // as items finish; the state says whether the run got to its end (NULL).
    {"v19_add_undo_log_state", R"(
ALTER TABLE undo_log ADD COLUMN state TEXT;
)"},
    // A run's row is written whole at its start and its end; in between each
    // finished item appends one step, so a long run's record stays linear.
    // freedJSON holds what items freed where that differs from the plan.
    {"v20_add_undo_progress", R"(
ALTER TABLE undo_log ADD COLUMN freedJSON TEXT;
CREATE TABLE undo_progress (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    planId TEXT NOT NULL,
    stepJSON TEXT NOT NULL
);
CREATE INDEX idx_undo_progress_planId ON undo_progress(planId);
)"},
    // Folder trees now keep names as their bytes are. A tree built before
    // held a name that is not UTF-8 with U+FFFD in place of its bad bytes,
    // and met two such folders in one: such trees (and any with a real
    // U+FFFD, which cannot be told apart) are dropped, and built again from
    // the scan's rows when next read, as after any change of the rows.
    {"v21_rebuild_folder_trees_with_names_as_bytes", R"(
UPDATE dir_rollup_builds SET isCurrent = 0 WHERE treeKey IN (
    SELECT DISTINCT treeKey FROM dir_rollups
    WHERE instr(name, char(65533)) > 0 OR instr(payload, X'EFBFBD') > 0
);
DELETE FROM dir_rollups WHERE treeKey IN (SELECT treeKey FROM dir_rollup_builds WHERE NOT isCurrent);
DELETE FROM dir_rollup_builds WHERE NOT isCurrent;
)"},
    // The developer-cache rows a reclaim patch changed or dropped, as they
    // were, so that an item put back out of the Trash gets its row back
    // whoever puts it back (an undo, or the Trash page without the run).
    {"v22_create_reclaimed_dev_caches", R"(
CREATE TABLE reclaimed_dev_caches (
    scanId TEXT NOT NULL,
    detectorName TEXT NOT NULL,
    path TEXT NOT NULL,
    sizeBytes INTEGER NOT NULL,
    safety TEXT NOT NULL,
    cleanCommandJSON TEXT NOT NULL,
    label TEXT,
    note TEXT,
    membersJSON TEXT,
    duplicatesJSON TEXT,
    UNIQUE (scanId, detectorName, path)
);
CREATE INDEX idx_reclaimed_dev_caches_scanId ON reclaimed_dev_caches(scanId);
)"},
};

// Trailing slashes removed; a lone "/" stays "/".
std::string_view trimmedPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // "/home/ana//" comes out as "/home/ana" and "///" as "/"; an empty path is returned as it is.
    return path;
}

// True when home is the root itself or lies somewhere below it. The comparison is plain text, so
// links and ".." are not resolved.
bool rootCoversHome(std::string_view root, std::string_view home) {
    root = trimmedPath(root);
    home = trimmedPath(home);
    if (root == home || root == "/") return true;
    // The slash test keeps "/home/an" from covering "/home/ana", where the next character is "a".
    // The size test comes first so that home[root.size()] is in range.
    return home.size() > root.size() && home.starts_with(root) && home[root.size()] == '/';
}

// Takes the scan's roots as one text with a root per line, and stops at the first that covers
// home.
bool anyRootCoversHome(std::string_view rootPaths, std::string_view home) {
    size_t start = 0;
    // For "/a\n/b" the pieces are 0 to 2 and 3 to 5, and start then becomes 6, past the size of 5.
    // With a newline at the end, start equals the size once and yields one empty piece.
    while (start <= rootPaths.size()) {
        size_t end = rootPaths.find('\n', start);
        if (end == std::string_view::npos) end = rootPaths.size();
        const std::string_view root = rootPaths.substr(start, end - start);
        // Empty pieces must be skipped here: an empty root is a prefix of any path, so
        // rootCoversHome would accept it for every home that begins with "/".
        if (!root.empty() && rootCoversHome(root, home)) return true;
        start = end + 1;
    }
    return false;
}

// Distinct scan ids of scan_records in ascending order: one index seek per
// scan instead of a pass over every row.
std::vector<std::string> distinctRecordScanIds(SQLiteDatabase& db) {
    // Each step seeks the smallest id above the previous one. MIN over no rows gives NULL, which
    // stops the recursion and is filtered out at the end, so rows with ids a, a, b yield a, b.
    // INDEXED BY makes the statement fail if idx_scan_records_scanId is gone, so that index, made
    // in v1, must still exist when this runs.
    auto st = db.prepare(R"(
WITH RECURSIVE ids(scanId) AS (
    SELECT (SELECT MIN(scanId) FROM scan_records INDEXED BY idx_scan_records_scanId)
    UNION ALL
    SELECT (SELECT MIN(scanId) FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId > ids.scanId)
    FROM ids WHERE ids.scanId IS NOT NULL
)
SELECT scanId FROM ids WHERE scanId IS NOT NULL)");
    std::vector<std::string> ids;
    while (st.step()) ids.push_back(st.columnText(0));
    return ids;
}

// Runs in three steps whose order saves work: drop the old index, purge, then build the new index.
void migration14(SQLiteDatabase& db, const std::string& home) {
    // Dropped before the purge so that the deletes need not maintain it.
    db.execute("DROP INDEX IF EXISTS idx_scan_records_path");
    purgeLegacyScansWithoutMetadata(db, home);
    // Built after the purge, so it covers only the rows that remain. This build over scan_records
    // is what grows with the size of the index.
    db.execute("CREATE INDEX idx_scan_records_scanId_path ON scan_records(scanId, path)");
}

}  // namespace

// Registers v1 to v13, then the coded step, then v15 to v22. Nothing runs here; the steps are only
// collected, and a caller can also use the result just to list what is pending.
SQLiteMigrator makeMigrator(const std::string& home) {
    SQLiteMigrator migrator;
    for (const auto& m : scriptsBefore14) {
        const char* script = m.script;
        migrator.registerMigration(m.identifier, [script](SQLiteDatabase& db) { db.execute(script); });
    }
    // Home is captured by value because the migrator is returned and may outlive the caller's
    // string.
    migrator.registerMigration(scanRecordsByScanAndPathMigration,
                               [home](SQLiteDatabase& db) { migration14(db, home); });
    for (const auto& m : scriptsAfter14) {
        const char* script = m.script;
        migrator.registerMigration(m.identifier, [script](SQLiteDatabase& db) { db.execute(script); });
    }
    return migrator;
}

// Deletes scans that have rows in scan_records but none in scans, provided a completed scan with
// records covers home, and returns the deleted ids in ascending order. It needs the schema as v13
// leaves it: completedAt comes with v8 and scan_hardlinks with v13.
std::vector<std::string> purgeLegacyScansWithoutMetadata(SQLiteDatabase& db, const std::string& home) {
    const std::vector<std::string> recordScanIds = distinctRecordScanIds(db);
    if (recordScanIds.empty()) return {};
    // The set serves the lookups below, while the vector keeps the order in which scans are
    // purged.
    const std::set<std::string> withRecords(recordScanIds.begin(), recordScanIds.end());

    std::set<std::string> withMetadata;
    bool covered = false;
    {
        auto st = db.prepare("SELECT scanId, rootPaths, completedAt FROM scans");
        while (st.step()) {
            // A row without a text id cannot belong to any scan: skip it.
            if (st.columnIsNull(0)) continue;
            const std::string scanId = st.columnText(0);
            // Noted before the coverage tests, so a scan with a metadata row is kept even if it is
            // unfinished or covers something else.
            withMetadata.insert(scanId);
            // Goes on to the next row instead of leaving the loop once covered is true, because
            // the ids of the remaining rows are still needed. Stopping early would make those
            // scans look as if they had no metadata, and they would be purged. A NULL completedAt
            // means an unfinished scan, which cannot stand in for the old ones.
            if (covered || !withRecords.contains(scanId) || st.columnIsNull(2)) continue;
            covered = !st.columnIsNull(1) && anyRootCoversHome(st.columnText(1), home);
        }
    }
    // Without a finished scan of the home folder the old rows may be the only record of it, so
    // they stay.
    if (!covered) return {};

    std::vector<std::string> purged;
    // If scans a and b both have records but only b has a metadata row, completed and with root
    // "/", then a is deleted and the result holds just a.
    for (const auto& scanId : recordScanIds) {
        if (withMetadata.contains(scanId)) continue;
        // The schema declares no foreign keys, so nothing cascades and each table needs its own
        // delete. A new table of per-scan results would need a line here too. undo_log and
        // volume_samples also carry a scanId but are left alone, so their history survives the
        // purge.
        db.run("DELETE FROM scan_records WHERE scanId = ?", scanId);
        db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId);
        db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId);
        db.run("DELETE FROM scan_hardlinks WHERE scanId = ?", scanId);
        db.run("DELETE FROM unused_items WHERE scanId = ?", scanId);
        db.run("DELETE FROM unused_runs WHERE scanId = ?", scanId);
        db.run("DELETE FROM scan_stats WHERE scanId = ?", scanId);
        db.run("DELETE FROM scan_category_stats WHERE scanId = ?", scanId);
        // dir_rollups has no scanId, only a treeKey, so the scan's trees are marked stale here and
        // removed by key below.
        db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ? AND isCurrent", scanId);
        purged.push_back(scanId);
    }

    // Takes in every tree that is not current, including those that were stale before this call
    // and belong to scans that are kept.
    std::vector<std::int64_t> staleTrees;
    {
        // The keys are collected first so that dir_rollup_builds is not changed while it is being
        // read.
        auto st = db.prepare("SELECT treeKey FROM dir_rollup_builds WHERE NOT isCurrent");
        while (st.step()) staleTrees.push_back(st.columnInt64(0));
    }
    for (const std::int64_t treeKey : staleTrees) {
        // treeKey leads the primary key, so this delete touches one key range. The tree's nodes go
        // before the build row that names them.
        db.run("DELETE FROM dir_rollups WHERE treeKey = ?", treeKey);
        db.run("DELETE FROM dir_rollup_builds WHERE treeKey = ?", treeKey);
    }
    return purged;
}

}  // namespace velmora::IndexSchema
