/*
 * Measures the index, judges whether a compaction may start, and runs it. A run registers itself,
 * measures, repeats the threshold and space checks, writes the marker, then vacuums and
 * checkpoints on the writer connection before measuring again. compact() does the same work on a
 * detached thread and hands back a future.
 */
#include "IndexStore/IndexMaintenance.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Platform/SQLiteError.hpp"

namespace velmora {

namespace {

// A missing file counts as 0 bytes, which is ordinary for the "-wal" file.
std::int64_t fileSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::optional<std::int64_t> pragmaValue(SQLiteDatabase& db, std::string_view sql) {
    auto st = db.prepare(sql);
    if (!st.step()) return std::nullopt;
    return st.columnOptionalInt64(0);
}

// Removes the compaction from the registry when the compaction ends, however it ends.
struct CompactingRegistration {
    std::string path;
    ~CompactingRegistration() { IndexActivity::endCompacting(path); }
};

}  // namespace

IndexMaintenance::IndexMaintenance(IndexStore& store, IndexCompactThresholds thresholds, double lockTimeout,
                                   FreeSpace freeSpace, Clock clock)
    : store_(&store),
      thresholds_(thresholds),
      lockTimeout_(lockTimeout),
      freeSpace_(std::move(freeSpace)),
      clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
    if (!freeSpace_)
        freeSpace_ = [](const std::filesystem::path& url) {
            return IndexMigrationStatus::availableBytes(url);
        };
}

std::filesystem::path IndexMaintenance::databaseURL() const {
    return store_->databasePath();
}

IndexFileStats IndexMaintenance::stats() const {
    // The page figures come from the connection, the byte sizes from the file system afterwards,
    // so a write in between can make them differ slightly.
    IndexFileStats stats = store_->read([](SQLiteDatabase& db) {
        IndexFileStats s;
        s.pageSize = pragmaValue(db, "PRAGMA page_size").value_or(4096);
        s.pageCount = pragmaValue(db, "PRAGMA page_count").value_or(0);
        s.freelistCount = pragmaValue(db, "PRAGMA freelist_count").value_or(0);
        return s;
    });
    stats.databaseBytes = fileSize(databaseURL());
    stats.walBytes = fileSize(databaseURL().string() + "-wal");
    return stats;
}

std::int64_t IndexMaintenance::requiredFreeBytes(const IndexFileStats& stats) {
    // VACUUM builds a full copy and then writes it back, hence twice the live bytes plus a
    // reserve: 3 GB in use asks for 7 GB.
    return 2 * stats.inUseBytes() + 1'000'000'000;
}

double IndexMaintenance::estimatedSeconds(const IndexFileStats& stats) {
    // 5 GB in use gives 110 seconds.
    return static_cast<double>(stats.inUseBytes()) / 1'000'000'000.0 * secondsPerGB;
}

std::optional<IndexCompactError> IndexMaintenance::preflight(const IndexFileStats& stats) const {
    if (auto blocked = IndexActivity::blocker(store_->databasePath())) return blocked;
    if (!thresholds_.isWorthCompacting(stats)) return IndexCompactError::nothingToCompact();
    const auto required = requiredFreeBytes(stats);
    // Unknown free space does not block the compaction.
    if (const auto free = freeSpace_(databaseURL()); free && *free < required) {
        return IndexCompactError::lowSpace(required, *free);
    }
    return std::nullopt;
}

IndexCompactResult IndexMaintenance::compactBlocking() const {
    const std::string path = store_->databasePath();
    IndexActivity::beginCompacting(path);
    // Created after beginCompacting, so if that call throws, no registration is ended that this
    // run did not make.
    CompactingRegistration registration{path};

    IndexCompactResult result;
    try {
        result.before = stats();
    } catch (const std::exception& error) {
        throw IndexCompactError::failed(error.what());
    }
    // Judged on figures just measured, because a caller's earlier preflight may have used older
    // ones.
    if (!thresholds_.isWorthCompacting(result.before)) throw IndexCompactError::nothingToCompact();
    const auto required = requiredFreeBytes(result.before);
    if (const auto free = freeSpace_(databaseURL()); free && *free < required) {
        throw IndexCompactError::lowSpace(required, *free);
    }

    const IndexCompactionMarker marker(databaseURL());
    marker.write(static_cast<int>(::getpid()));
    const auto start = clock_();
    try {
        store_->pool().withWriter([&](SQLiteDatabase& db) {
            const auto timeout = static_cast<long long>(std::llround(lockTimeout_ * 1000.0));
            try {
                db.execute(fmt::format("PRAGMA busy_timeout = {}", timeout));
                db.execute("VACUUM");
                // In WAL mode the vacuumed pages sit in the log until a checkpoint moves them, so
                // the database file shrinks only here. The first column is 0 when the checkpoint
                // was not blocked; a blocked one leaves walTruncated false without failing the
                // run.
                auto checkpoint = db.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
                if (checkpoint.step()) {
                    const auto busyFlag = checkpoint.columnOptionalInt64(0);
                    result.walTruncated = busyFlag && *busyFlag == 0;
                }
            } catch (...) {
                try {
                    // The connection stays with the pool, so the timeout is put back before the
                    // error leaves. A failure here is swallowed to let the original error through.
                    db.execute("PRAGMA busy_timeout = 10000");
                } catch (...) {
                }
                throw;
            }
            try {
                db.execute("PRAGMA busy_timeout = 10000");
            } catch (...) {
            }
        });
    } catch (const SQLiteError& error) {
        marker.remove();
        // Another user of the database holding its lock is reported as busy, apart from real
        // failures.
        if (error.primaryCode() == SQLITE_BUSY || error.primaryCode() == SQLITE_LOCKED) {
            throw IndexCompactError::busy();
        }
        throw IndexCompactError::failed(error.what());
    } catch (const std::exception& error) {
        marker.remove();
        throw IndexCompactError::failed(error.what());
    }
    result.duration = std::chrono::duration<double>(clock_() - start).count();
    try {
        result.after = stats();
    } catch (...) {
        // The rebuild has already succeeded, so a failed measurement is no error; freedBytes()
        // then gives 0.
        result.after = result.before;
    }
    marker.remove();
    return result;
}

std::future<IndexCompactResult> IndexMaintenance::compact() const {
    // The task owns a copy of this object, so the original may be destroyed while the thread runs.
    std::packaged_task<IndexCompactResult()> task([copy = *this] { return copy.compactBlocking(); });
    auto future = task.get_future();
    // The thread owns the task; the future never waits for the thread when destroyed.
    std::thread(std::move(task)).detach();
    return future;
}

}  // namespace velmora
