#include "IndexStore/IndexStore.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/ScanRecordRows.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SQLiteError.hpp"
#include "Platform/SQLiteRowSink.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora {

namespace {

// Connections opening a new index at the same time each switch it to WAL;
// SQLite answers all but one "busy" at once instead of waiting (waiting could
// deadlock), so a busy switch is tried again until the busy time-out.
void switchToWAL(SQLiteDatabase& db) {
    const auto deadline = std::chrono::steady_clock::now() + IndexStore::busyTimeout;
    for (;;) {
        try {
            db.execute("PRAGMA journal_mode = WAL");
            return;
        } catch (const SQLiteError& e) {
            if (e.primaryCode() != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void prepareConnection(SQLiteDatabase& db) {
    switchToWAL(db);
    db.execute("PRAGMA synchronous = NORMAL");
    db.execute("PRAGMA journal_size_limit = 67108864");
    if (sqlite3_db_readonly(db.handle(), "main") == 0) db.execute(IndexStore::writerSettings);
    ScanRecordRows::registerWith(db);
    SQLiteRowSink::registerWith(db);
}

// A reader of an index that may not be written: no journal-mode switch.
void prepareReader(SQLiteDatabase& db) {
    ScanRecordRows::registerWith(db);
    SQLiteRowSink::registerWith(db);
}

SQLitePool::Configuration configurationFor(bool readOnly, bool immutable) {
    SQLitePool::Configuration configuration;
    configuration.busyTimeout = IndexStore::busyTimeout;
    configuration.readOnly = readOnly;
    configuration.immutable = immutable;
    configuration.prepareDatabase = readOnly ? prepareReader : prepareConnection;
    return configuration;
}

}  // namespace

std::unique_ptr<SQLitePool> IndexStore::openForReading(const std::filesystem::path& databasePath) {
    struct stat info {};
    if (::stat(databasePath.c_str(), &info) != 0 || info.st_size == 0) return nullptr;
    const SQLiteMigrator migrator = IndexSchema::makeMigrator(HomeFolder::path());
    const auto upToDate = [&](SQLitePool& pool) {
        return pool.read([&](SQLiteDatabase& db) {
            return IndexMigrationStatus::read(db, migrator, databasePath).isUpToDate();
        });
    };
    try {
        auto pool = std::make_unique<SQLitePool>(databasePath.string(), configurationFor(true, false));
        if (upToDate(*pool)) return pool;
        return nullptr;
    } catch (...) {
        // WAL readers need the shared-memory file beside the index; where it
        // cannot be made, an index that no one has open (no -wal file) is
        // read as it stands on disk.
        if (::access((databasePath.string() + "-wal").c_str(), F_OK) == 0) return nullptr;
    }
    try {
        auto pool = std::make_unique<SQLitePool>(databasePath.string(), configurationFor(true, true));
        if (upToDate(*pool)) return pool;
    } catch (...) {
    }
    return nullptr;
}

IndexStore::IndexStore(const std::filesystem::path& databasePath, MigrationPolicy migrations, Access access) {
    if (access == Access::readOnly) {
        pool_ = openForReading(databasePath);
        if (pool_) return;
    }
    VelmoraPaths::createPrivateFileIfMissing(databasePath);

    try {
        pool_ = std::make_unique<SQLitePool>(databasePath.string(), configurationFor(false, false));
    } catch (...) {
        throw IndexStoreError::openFailed(databasePath, std::current_exception());
    }

    const SQLiteMigrator migrator = IndexSchema::makeMigrator(HomeFolder::path());
    IndexMigrationStatus status;
    try {
        status = pool_->read(
            [&](SQLiteDatabase& db) { return IndexMigrationStatus::read(db, migrator, databasePath); });
    } catch (...) {
        pool_.reset();
        throw IndexStoreError::openFailed(databasePath, std::current_exception());
    }

    // Only a file that reads as an index is made owner-only: a file that is
    // refused keeps its mode. One that waits for its update is an index too.
    VelmoraPaths::restrictIndexFiles(databasePath);

    if (status.needsSlowUpdate()) {
        if (migrations == MigrationPolicy::skipSlow) throw IndexStoreError::updateRequired();
        IndexMigrationStatus::prewarm(databasePath, status.liveBytes);
    }

    if (!status.isUpToDate()) {
        try {
            migrator.migrate(*pool_);
        } catch (...) {
            throw IndexStoreError::migrationFailed(std::current_exception());
        }
    }
}

bool IndexStore::isAbandoned(const std::string& scanId) const {
    std::lock_guard lock(abandonLock_);
    return abandonedScanIds_.contains(scanId);
}

void IndexStore::markAbandoned(const std::string& scanId) {
    std::lock_guard lock(abandonLock_);
    abandonedScanIds_.insert(scanId);
}

}  // namespace velmora
