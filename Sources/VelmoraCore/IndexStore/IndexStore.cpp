#include "IndexStore/IndexStore.hpp"

#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/ScanRecordRows.hpp"
#include "Platform/HomeFolder.hpp"
#include "VelmoraPaths.hpp"

namespace velmora {

namespace {

void prepareConnection(SQLiteDatabase& db) {
    db.execute("PRAGMA journal_mode = WAL");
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
