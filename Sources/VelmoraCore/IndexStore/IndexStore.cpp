#include "IndexStore/IndexStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/ScanRecordRows.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SQLiteError.hpp"
#include "VelmoraPaths.hpp"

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
    ScanRecordRows::registerWith(db);
}

}  // namespace

IndexStore::IndexStore(const std::filesystem::path& databasePath, MigrationPolicy migrations) {
    SQLitePool::Configuration configuration;
    configuration.busyTimeout = busyTimeout;
    configuration.prepareDatabase = prepareConnection;

    VelmoraPaths::createPrivateFileIfMissing(databasePath);
    VelmoraPaths::restrictIndexFiles(databasePath);

    try {
        pool_ = std::make_unique<SQLitePool>(databasePath.string(), std::move(configuration));
    } catch (...) {
        throw IndexStoreError::migrationFailed(std::current_exception());
    }

    const SQLiteMigrator migrator = IndexSchema::makeMigrator(HomeFolder::path());
    IndexMigrationStatus status;
    try {
        status = pool_->read(
            [&](SQLiteDatabase& db) { return IndexMigrationStatus::read(db, migrator, databasePath); });
    } catch (...) {
        throw IndexStoreError::migrationFailed(std::current_exception());
    }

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

    VelmoraPaths::restrictIndexFiles(databasePath);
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
