// Each process's handle on the index database: a WAL connection pool with one
// writer and concurrent readers, opened with owner-only files, connection
// settings and the schema migrations. Features add their operations in their
// own folders and run them through read() and write(), which turn every
// failure into IndexStoreError.
#pragma once

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>

#include "IndexStore/IndexStoreError.hpp"
#include "Platform/SQLitePool.hpp"

namespace velmora {

class IndexStore {
public:
    enum class MigrationPolicy {
        all,       // run every pending migration, the slow one included
        skipSlow,  // refuse to open an index that still needs the slow migration
    };

    enum class Access {
        readWrite,  // the writer and readers
        // Readers only when the index exists and needs no migration, so that
        // reading still works in a read-only folder or on a full disk;
        // otherwise as readWrite. Writes then fail with writeFailed.
        readOnly,
    };

    // How long a connection waits for a lock held by another connection.
    static constexpr std::chrono::milliseconds busyTimeout{10'000};
    // The settings of the writer connection beyond WAL and synchronous NORMAL:
    // a page cache of 32 MiB, so that a large transaction (a scan's batches, an
    // unused report of thousands of rows, the chunks of an incremental copy)
    // does not spill dirty pages into the WAL halfway and read them back, and
    // a checkpoint once the WAL holds 8,192 pages (32 MiB) instead of SQLite's
    // 1,000, so that a large write is not stopped by a checkpoint (and its two
    // syncs) every 4 MiB. Readers keep SQLite's defaults. The benchmarks give
    // their sqlite3 peers the same settings.
    static constexpr const char* writerSettings =
        "PRAGMA cache_size = -32768; PRAGMA wal_autocheckpoint = 8192;";

    // Opens (creating when missing) and migrates the index at the path.
    // Throws IndexStoreError: openFailed (naming the cause: a missing or
    // read-only folder, no permission, a full disk, a file that is no
    // index), migrationFailed, or updateRequired when the slow migration is
    // pending under skipSlow. A file that cannot be opened is left as it
    // was, its mode included.
    explicit IndexStore(const std::filesystem::path& databasePath,
                        MigrationPolicy migrations = MigrationPolicy::all, Access access = Access::readWrite);
    IndexStore(const IndexStore&) = delete;
    IndexStore& operator=(const IndexStore&) = delete;

    // Every operation of every feature runs its SQL through this pool.
    SQLitePool& pool() { return *pool_; }
    const std::string& databasePath() const { return pool_->path(); }

    // One read transaction; any error inside becomes readFailed.
    template <class F>
    auto read(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        try {
            return pool_->read(body);
        } catch (...) {
            throw IndexStoreError::readFailed(std::current_exception());
        }
    }

    // One write transaction (all or nothing); any error inside becomes writeFailed.
    template <class F>
    auto write(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        return failingAsWrite([&] { return pool_->write(body); });
    }

    // The same, committed with synchronous FULL: the transaction is on the
    // disk, and survives a power cut, when this returns (a plain write in
    // WAL mode with synchronous NORMAL may be lost, whole, on a power cut).
    template <class F>
    auto writeDurably(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        return failingAsWrite([&] { return pool_->writeDurably(body); });
    }

    // Scans abandoned through this store; the set only grows.
    bool isAbandoned(const std::string& scanId) const;
    // Records the scan as abandoned (the first step of abandoning it); from
    // then on this store refuses its writes.
    void markAbandoned(const std::string& scanId);

private:
    // Runs a write of the pool; any error becomes writeFailed.
    template <class Run>
    static auto failingAsWrite(Run&& run) -> decltype(run()) {
        try {
            return run();
        } catch (...) {
            throw IndexStoreError::writeFailed(std::current_exception());
        }
    }

    // The reader-only pool of an up-to-date index, or null when the index
    // must be opened for writing (missing, or in need of a migration).
    static std::unique_ptr<SQLitePool> openForReading(const std::filesystem::path& databasePath);

    std::unique_ptr<SQLitePool> pool_;
    mutable std::mutex abandonLock_;
    std::set<std::string> abandonedScanIds_;
};

}  // namespace velmora
