/*
 * Reports which migrations a database file still lacks and how large its live data is, then
 * derives from that whether the update is slow, how long it takes and how much space it needs. The
 * path overload of read() opens a read-only connection and wraps the other overload in one
 * transaction. The remaining helpers look up free space and load the file into the page cache.
 */
#include "IndexStore/IndexMigrationStatus.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include "IndexStore/IndexSchema.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora {

namespace {

constexpr std::chrono::milliseconds statusBusyTimeout{10'000};
constexpr size_t prewarmBlockBytes = 8'388'608;

std::int64_t sizeOfFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::int64_t pragmaNumber(SQLiteDatabase& db, const char* sql, std::int64_t fallback) {
    auto st = db.prepare(sql);
    if (!st.step() || st.columnIsNull(0)) return fallback;
    return st.columnInt64(0);
}

}  // namespace

bool IndexMigrationStatus::needsSlowUpdate() const {
    // Exactly 256 MiB already counts as large. The time and space estimates both rest on this
    // answer and are 0 when it is false.
    if (liveBytes < slowThresholdBytes) return false;
    return std::any_of(pendingMigrations.begin(), pendingMigrations.end(),
                       [](const std::string& id) { return IndexSchema::slowMigrations.contains(id); });
}

double IndexMigrationStatus::estimatedSeconds() const {
    if (!needsSlowUpdate()) return 0;
    // 8 GiB of live data gives 128 seconds.
    return static_cast<double>(liveBytes) / 1'073'741'824.0 * secondsPerGiB;
}

std::int64_t IndexMigrationStatus::requiredFreeBytes() const {
    if (!needsSlowUpdate()) return 0;
    // 4 GiB of live data asks for 3 GiB: half of it plus the fixed 1 GiB.
    return liveBytes / 2 + extraFreeBytes;
}

IndexMigrationStatus IndexMigrationStatus::read(const std::filesystem::path& databasePath) {
    const SQLiteMigrator migrator = IndexSchema::makeMigrator(HomeFolder::path());
    struct stat st {};
    // lstat looks at a link itself, so a dangling link is not taken for a missing database. Errors
    // other than ENOENT go on to the open below.
    if (::lstat(databasePath.c_str(), &st) != 0 && errno == ENOENT) {
        // Every migration is pending, yet with 0 live bytes needsSlowUpdate() is false.
        return IndexMigrationStatus{migrator.registeredIdentifiers(), 0, 0};
    }
    SQLiteDatabase db(databasePath.string(), SQLiteDatabase::Mode::readOnly, statusBusyTimeout);
    // One transaction gives the migration list and the page counts the same snapshot.
    db.execute("BEGIN DEFERRED");
    try {
        auto status = read(db, migrator, databasePath);
        db.execute("COMMIT");
        return status;
    } catch (...) {
        // SQLite may have ended the transaction itself after an error, and a ROLLBACK would then
        // fail.
        if (!db.isAutocommit()) {
            try {
                db.execute("ROLLBACK");
            } catch (...) {
            }
        }
        throw;
    }
}

IndexMigrationStatus IndexMigrationStatus::read(SQLiteDatabase& db, const SQLiteMigrator& migrator,
                                                const std::filesystem::path& databasePath) {
    IndexMigrationStatus status;
    status.pendingMigrations = migrator.pendingIdentifiers(db);
    const std::int64_t pageSize = pragmaNumber(db, "PRAGMA page_size", 4096);
    const std::int64_t pageCount = pragmaNumber(db, "PRAGMA page_count", 0);
    const std::int64_t freePages = pragmaNumber(db, "PRAGMA freelist_count", 0);
    status.liveBytes = std::max<std::int64_t>(pageCount - freePages, 0) * pageSize;
    status.fileBytes = sizeOfFile(databasePath.string()) + sizeOfFile(databasePath.string() + "-wal");
    return status;
}

std::optional<std::int64_t> IndexMigrationStatus::availableBytes(const std::filesystem::path& databasePath) {
    std::filesystem::path folder = databasePath.parent_path();
    // A bare file name has an empty parent, which statvfs would reject.
    if (folder.empty()) folder = ".";
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) return std::nullopt;
    // Linux has no separate figure for "important usage": both are the space
    // available to an unprivileged user.
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

void IndexMigrationStatus::prewarm(const std::filesystem::path& databasePath, std::int64_t /*liveBytes*/) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    const double memory =
        pages > 0 && pageSize > 0 ? static_cast<double>(pages) * static_cast<double>(pageSize) : 0;
    // Unknown memory counts as 0, so any non-empty file is skipped. With 16 GB of memory, files up
    // to 9.6 GB are read.
    if (0.6 * memory < static_cast<double>(sizeOfFile(databasePath.string()))) return;

    const int fd = ::open(databasePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Sequential read-ahead for the whole file.
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto buffer = std::make_unique<char[]>(prewarmBlockBytes);
    // The bytes are thrown away; reading them is what fills the cache. An interrupted read is
    // repeated, while end of file or another error ends the loop quietly.
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), prewarmBlockBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
    }
    ::close(fd);
}

}  // namespace velmora
