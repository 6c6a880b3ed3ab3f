/*
 * Checks when compacting an index is worth it, what refuses it and what a run leaves behind, along
 * with the marker file that shows other processes a compaction under way. The tests that compact
 * first fill and empty a table to get free pages, then run IndexMaintenance with small thresholds
 * and an injected answer for the free disk space. A second connection holding the write lock
 * creates contention, and a forked child gives the view from another process. After a refusal or a
 * finished run the marker must be gone and the registry free again.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "IndexStore/IndexMaintenance.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;
using Kind = IndexCompactError::Kind;
namespace fs = std::filesystem;

namespace {

// With a page size of 1, page counts are byte counts. Every page is counted as free, so the share
// of free space depends only on fileBytes: statsOf(100, 400) is a quarter free.
IndexFileStats statsOf(std::int64_t reclaimable, std::int64_t fileBytes) {
    IndexFileStats s;
    s.pageSize = 1;
    s.freelistCount = reclaimable;
    s.pageCount = reclaimable;
    s.databaseBytes = fileBytes;
    return s;
}

// Small thresholds, so that a few megabytes of free pages are worth compacting.
const IndexCompactThresholds kTestThresholds{1'000'000, 0.1, 2'000'000};

// An index with about 16 MB of free pages.
void fillAndEmpty(IndexStore& store) {
    store.write([](SQLiteDatabase& db) {
        db.execute("CREATE TABLE filler (x BLOB)");
        // 2000 blobs of 8000 bytes make 16,000,000 bytes, enough for the checks that expect at
        // least 15,000,000 reclaimable and more than 10,000,000 freed.
        for (int i = 0; i < 2000; ++i) db.run("INSERT INTO filler (x) VALUES (randomblob(8000))");
    });
    // Dropping the table puts its pages on the free list without shrinking the file, which is the
    // state a compaction is meant to mend.
    store.write([](SQLiteDatabase& db) { db.execute("DROP TABLE filler"); });
    // The pages reach the file, as in an index used for a while: 16 MB stay
    // below the writer's checkpoint threshold.
    store.pool().withWriter([](SQLiteDatabase& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); });
}

// Returns why compactBlocking refused. A run that succeeds fails the test, and the returned kind
// then only serves to let the caller go on.
Kind refusal(const IndexMaintenance& maintenance) {
    try {
        maintenance.compactBlocking();
    } catch (const IndexCompactError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "compaction was not refused";
    return Kind::failed;
}

// Whether a separate process sees the marker as active.
bool activeInAnotherProcess(const fs::path& databaseURL) {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs neither the test framework's shutdown nor the
    // destructors of objects copied from the parent. Its exit status carries the answer, 0 for
    // active.
    if (child == 0) _exit(IndexCompactionMarker(databaseURL).isActive() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Blocks until a file of that name appears in the folder (through inotify).
class FileAppearance {
public:
    FileAppearance(const fs::path& folder, std::string name) : name_(std::move(name)), path_(folder / name_) {
        // The watch starts with the object, so build it before starting whatever creates the file;
        // a file that appears before wait() is then not missed. IN_MOVED_TO also catches a file
        // that is renamed into place.
        fd_ = ::inotify_init1(IN_CLOEXEC);
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FileAppearance() { ::close(fd_); }
    void wait() const {
        alignas(inotify_event) char buffer[4096];
        // The events themselves are not read: each one only prompts another look for the path, so
        // events for other files in the folder just go round the loop again. A failed read ends
        // the wait.
        while (!fs::exists(path_)) {
            if (::read(fd_, buffer, sizeof buffer) <= 0) return;
        }
    }

private:
    // name_ has to stay declared before path_, because path_ is built from the member after the
    // constructor's parameter has been moved away.
    std::string name_;
    fs::path path_;
    int fd_;
};

// Waiting for the child removes its process entry as well, so the returned id does not linger as a
// zombie that would still count as existing.
pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(IndexMaintenance, WorthAndHintThresholds) {
    const auto standard = IndexCompactThresholds::standard();
    // Half of this file is free, but the amount is one byte below the minimum of 1,000,000,000.
    EXPECT_FALSE(standard.isWorthCompacting(statsOf(999'999'999, 2'000'000'000)));
    EXPECT_TRUE(standard.isWorthCompacting(statsOf(1'000'000'000, 9'000'000'000)));
    EXPECT_FALSE(standard.showsHint(statsOf(1'000'000'000, 9'000'000'000)));
    // The amount suffices, but the share must too: 1 of 11 GB is about 9 percent and is refused,
    // while 1 of 9 GB, about 11 percent, passed above.
    EXPECT_FALSE(standard.isWorthCompacting(statsOf(1'000'000'000, 11'000'000'000)));
    // The hint asks for more than a compaction does: 2 GB free shows it, 1 GB did not.
    EXPECT_TRUE(standard.showsHint(statsOf(2'000'000'000, 11'000'000'000)));
    // Files of 0 or 1 byte divide by 1.
    EXPECT_TRUE(standard.isWorthCompacting(statsOf(1'000'000'000, 0)));
    EXPECT_TRUE(standard.isWorthCompacting(statsOf(1'000'000'000, 1)));

    IndexFileStats s;
    s.pageSize = 4096;
    s.pageCount = 10;
    s.freelistCount = 12;  // more free than counted pages never goes negative
    EXPECT_EQ(s.inUseBytes(), 0);
    EXPECT_EQ(s.reclaimableBytes(), 12 * 4096);
    s.freelistCount = 4;
    // 10 pages less 4 free ones leave 6 in use, or 24,576 bytes. Twice that plus a reserve of
    // 1,000,000,000 gives 1,000,049,152.
    EXPECT_EQ(IndexMaintenance::requiredFreeBytes(s), 2 * 6 * 4096 + 1'000'000'000);
    s.pageSize = 1'000'000'000;
    s.pageCount = 5;
    s.freelistCount = 4;
    EXPECT_DOUBLE_EQ(IndexMaintenance::estimatedSeconds(s), 22.0);

    // The file grew from 100 to 200 bytes, and the freed amount stops at 0 instead of becoming
    // -100.
    IndexCompactResult grew{statsOf(0, 100), statsOf(0, 200), 0, true};
    EXPECT_EQ(grew.freedBytes(), 0);
}

TEST(IndexMaintenance, ErrorTexts) {
    EXPECT_STREQ(IndexCompactError::lowSpace(2'000'000'000, 1'500).what(),
                 "Needs 2.00 GB free, 1.50 KB available");
    EXPECT_STREQ(IndexCompactError::failed("disk I/O error").what(),
                 "Could not compact the index: disk I/O error");
    EXPECT_STREQ(IndexCompactError::nothingToCompact().what(), "Nothing worth compacting");
    EXPECT_STREQ(IndexCompactError::scanRunning().what(), "A scan is running. Compact when it finishes.");
    EXPECT_STREQ(IndexCompactError::reclaimRunning().what(),
                 "A reclaim is updating the index. Compact when it finishes.");
    EXPECT_STREQ(IndexCompactError::alreadyCompacting().what(),
                 "Velmora is compacting its index, try again in a minute");
    EXPECT_STREQ(IndexCompactError::busy().what(),
                 "Another process is writing to the index. Try again soon.");
    // Equality covers the byte counts as well as the kind, which the preflight comparison for low
    // space relies on.
    EXPECT_EQ(IndexCompactError::lowSpace(1, 2), IndexCompactError::lowSpace(1, 2));
    EXPECT_FALSE(IndexCompactError::lowSpace(1, 2) == IndexCompactError::lowSpace(1, 3));
}

TEST(IndexMaintenance, RefusalsLeaveNoMarkerAndNoRegistration) {
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    const IndexCompactionMarker marker(dir / "index.sqlite");

    // A small index is not worth compacting with the standard thresholds.
    const IndexMaintenance standard(store, IndexCompactThresholds::standard(), 10,
                                    [](auto&) { return std::nullopt; });
    EXPECT_EQ(standard.preflight(standard.stats())->kind(), Kind::nothingToCompact);
    // compactBlocking has to refuse by itself, whether or not the caller asked preflight first.
    EXPECT_EQ(refusal(standard), Kind::nothingToCompact);

    fillAndEmpty(store);
    // The thresholds are met here, so the 5 bytes of free space are the one reason left to refuse.
    const IndexMaintenance lowSpace(store, kTestThresholds, 10, [](auto&) { return 5; });
    const auto stats = lowSpace.stats();
    EXPECT_GE(stats.reclaimableBytes(), 15'000'000);
    EXPECT_EQ(lowSpace.preflight(stats),
              IndexCompactError::lowSpace(IndexMaintenance::requiredFreeBytes(stats), 5));
    EXPECT_EQ(refusal(lowSpace), Kind::lowSpace);

    // Unknown free space never refuses.
    const IndexMaintenance unknownSpace(store, kTestThresholds, 10, [](auto&) { return std::nullopt; });
    EXPECT_EQ(unknownSpace.preflight(stats), std::nullopt);

    auto scan = IndexActivity::beginScan(store);
    // The same stats passed a moment ago, so preflight must look at the running activity on each
    // call.
    EXPECT_EQ(unknownSpace.preflight(stats)->kind(), Kind::scanRunning);
    EXPECT_EQ(refusal(unknownSpace), Kind::scanRunning);
    scan->end();

    EXPECT_FALSE(fs::exists(marker.url()));
    EXPECT_FALSE(IndexActivity::isCompacting(store));
}

TEST(IndexMaintenance, CompactsWhileOthersSeeTheMarker) {
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    IndexStore store(db);
    fillAndEmpty(store);
    // Each reading of the clock is 1.5 seconds after the one before.
    std::atomic<int> readings{0};
    const IndexMaintenance maintenance(store, kTestThresholds, 60, [](auto&) { return std::nullopt; }, [&] {
        // The counter is atomic because the clock is read on the thread that compacts while the
        // counter belongs to this one.
        return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(1500) * readings++;
    });
    const auto before = maintenance.stats();

    // Another connection holds the write lock, so the compaction waits inside
    // VACUUM with its marker written until the lock is let go.
    SQLiteDatabase other(db.string(), SQLiteDatabase::Mode::readWrite, std::chrono::milliseconds(10'000));
    // IMMEDIATE takes the write lock now instead of at the first write, so the compaction is
    // certain to meet it.
    other.execute("BEGIN IMMEDIATE");
    FileAppearance markerAppears(dir.path(), "index.sqlite.compacting");
    auto compaction = std::async(std::launch::async, [&] { return maintenance.compactBlocking(); });
    markerAppears.wait();

    // Until the COMMIT below the compaction cannot finish, so these checks look at a steady state.
    // Its own wait limit of 60 leaves them ample time.
    EXPECT_TRUE(activeInAnotherProcess(db));
    EXPECT_TRUE(IndexActivity::isCompacting(store));
    try {
        IndexActivity::beginScan(store);
        ADD_FAILURE() << "a scan began during the compaction";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::compacting);
        EXPECT_STREQ(error.what(), "Velmora is compacting its index, try again in a minute");
    }
    EXPECT_EQ(maintenance.preflight(before)->kind(), Kind::alreadyCompacting);
    other.execute("COMMIT");

    const auto result = compaction.get();
    EXPECT_EQ(result.before.freelistCount, before.freelistCount);
    EXPECT_EQ(result.after.freelistCount, 0);
    EXPECT_LT(result.after.fileBytes(), result.before.fileBytes());
    // The page counts alone would not show that space went back to the disk. In WAL mode the
    // rebuilt database reaches the main file through a checkpoint, so the log must end up empty
    // too.
    EXPECT_LT(fs::file_size(db), static_cast<std::uintmax_t>(before.databaseBytes));
    EXPECT_GT(result.freedBytes(), 10'000'000);
    EXPECT_TRUE(result.walTruncated);
    EXPECT_EQ(result.after.walBytes, 0);
    // One step of the fake clock, so the start and the end are read back to back with no reading
    // between them.
    EXPECT_DOUBLE_EQ(result.duration, 1.5);
    EXPECT_FALSE(fs::exists(db.string() + ".compacting"));
    EXPECT_FALSE(IndexActivity::isCompacting(store));
    EXPECT_NO_THROW(IndexActivity::beginScan(store)->end());
    // The store works as before, with its own busy time-out back in place.
    EXPECT_EQ(store.read([](SQLiteDatabase& d) {
        auto st = d.prepare("PRAGMA busy_timeout");
        st.step();
        return st.columnInt64(0);
    }),
              10000);
}

TEST(IndexMaintenance, ALockHeldTooLongIsBusy) {
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    IndexStore store(db);
    fillAndEmpty(store);
    // The third argument limits the wait for the lock. It is kept tiny so that the refusal comes
    // quickly, although the store's own time-out is far longer.
    const IndexMaintenance maintenance(store, kTestThresholds, 0.05, [](auto&) { return std::nullopt; });
    SQLiteDatabase other(db.string(), SQLiteDatabase::Mode::readWrite, std::chrono::milliseconds(10'000));
    other.execute("BEGIN IMMEDIATE");
    EXPECT_EQ(refusal(maintenance), Kind::busy);
    other.execute("ROLLBACK");
    EXPECT_FALSE(fs::exists(db.string() + ".compacting"));
    EXPECT_FALSE(IndexActivity::isCompacting(store));
    // The future form reports the same way, and then succeeds once the lock is gone.
    EXPECT_GT(maintenance.compact().get().freedBytes(), 0);
}

TEST(IndexCompactionMarker, WhatCountsAsActive) {
    TempDir dir;
    const IndexCompactionMarker marker(dir / "index.sqlite");
    EXPECT_EQ(marker.url(), dir / "index.sqlite.compacting");
    EXPECT_FALSE(marker.isActive());  // no file

    const std::string self = std::to_string(::getpid());
    // A marker counts as active when its text is one positive id of a living process. Leading
    // blanks, a plus sign and extra newlines are accepted; trailing letters, an empty file and a
    // number too large for a process id are not. Zero and negative numbers must be turned down
    // before signalling, where they would mean process groups.
    const struct {
        std::string text;
        bool active;
    } cases[] = {
        {self + "\n", true},
        {"  +" + self + "\n\n", true},
        {"0\n", false},
        {"-5\n", false},
        {"word\n", false},
        {"", false},
        {"99999999999\n", false},
        {self + "x\n", false},
        {std::to_string(deadProcess()) + "\n", false},
        {"1\n", true},  // init always lives
    };
    for (const auto& c : cases) {
        velmora::test::writeFile(marker.url(), c.text);
        EXPECT_EQ(marker.isActive(), c.active) << c.text;
    }

    marker.write(::getpid());
    EXPECT_EQ(velmora::test::readFile(marker.url()), self + "\n");
    struct stat st {};
    ASSERT_EQ(::stat(marker.url().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The nanoseconds are kept because the limit is tested to the second: a live process's marker
    // is active at an age of 3600 seconds and no longer at 3601.
    const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) +
                          std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::nanoseconds(st.st_mtim.tv_nsec));
    EXPECT_TRUE(marker.isActive(modified + std::chrono::seconds(3600)));
    EXPECT_FALSE(marker.isActive(modified + std::chrono::seconds(3601)));
    // Readers never delete it.
    EXPECT_TRUE(fs::exists(marker.url()));
    marker.remove();
    EXPECT_FALSE(fs::exists(marker.url()));
    marker.remove();  // a missing marker is fine
}

TEST(IndexCompactionMarker, AProcessOfAnotherUserCountsAsLive) {
    if (!velmora::test::runningAsRoot()) GTEST_SKIP() << "needs root to look from an unprivileged user";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const IndexCompactionMarker marker(dir / "index.sqlite");
    // Process 1 belongs to root: signalling it as another user fails with EPERM.
    velmora::test::writeFile(marker.url(), "1\n");
    fs::permissions(marker.url(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first, since after setuid the process no longer has the right to
        // do so. Exit code 2 tells a failed switch apart from a marker seen as inactive.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
        _exit(marker.isActive() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
