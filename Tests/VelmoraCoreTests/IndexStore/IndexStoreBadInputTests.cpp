/*
 * Opens indexes under conditions that stand in the way, such as random bytes, an unwritable folder
 * or a write lock held elsewhere, and checks the outcome and what is left on disk. Each test has
 * its own temporary folder and keeps one order: make the file or index, then set modes or take the
 * lock, then open. Where another user or process is needed, the test program starts itself again
 * with a role and a database path in environment variables, and may answer with text after a
 * marker.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "IndexStore/IndexStore.hpp"
#include "IndexTestSupport.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using velmora::IndexStore;
using velmora::IndexStoreError;
using velmora::SQLiteDatabase;
using namespace velmora::test;

namespace {

// The seed is fixed, so each run tests the same bytes and a failure can be repeated.
std::string randomBytes(size_t count) {
    std::mt19937 generator(20261217);
    std::string bytes(count, '\0');
    for (auto& b : bytes) b = static_cast<char>(generator() & 0xff);
    return bytes;
}

}  // namespace

// A file that is no index is refused as it is: its bytes and its mode stay,
// and the error names the cause (it is no database), not a migration.
TEST(IndexStoreBadInput, RandomBytesFailToOpenAndStayAsTheyWere) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    const std::string contents = randomBytes(65536);
    writeFile(db, contents);
    // A mode looser than 0600 is set on purpose: had the refused open tightened the file, the mode
    // check below would show it.
    fs::permissions(db, fs::perms(0644));
    // All four combinations use the same file, so each open also starts from what the refused one
    // before it left behind.
    for (auto policy : {IndexStore::MigrationPolicy::all, IndexStore::MigrationPolicy::skipSlow}) {
        for (auto access : {IndexStore::Access::readWrite, IndexStore::Access::readOnly}) {
            try {
                IndexStore store(db, policy, access);
                FAIL() << "a file of random bytes opened";
            } catch (const IndexStoreError& e) {
                EXPECT_EQ(e.kind(), IndexStoreError::Kind::openFailed);
                EXPECT_EQ(std::string(e.what()), "Index open failed: file is not a database");
            }
            EXPECT_EQ(readFile(db), contents);
            EXPECT_EQ(modeOf(db), 0644u);
        }
    }
}

// Both branches only fill in message, so one pair of checks at the end covers the run as root and
// the run as an ordinary user.
TEST(IndexStoreBadInput, ExplicitPathInAFolderWithoutWritePermission) {
    TempDir dir;
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    const fs::path db = folder / "index.sqlite";
    std::string message;
    if (runningAsRoot()) {
        // Root may write anywhere: open as the unprivileged "nobody" user, in
        // a folder it can reach but not write.
        fs::permissions(dir.path(), fs::perms(0755));
        fs::permissions(folder, fs::perms(0755));
        const auto result = runProgram(
            "setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", selfExecutable()},
            {std::string(kChildRoleVariable) + "=open-store",
             std::string(kChildDatabaseVariable) + "=" + db.string(), "ASAN_OPTIONS=detect_leaks=0"});
        // The helper exits with 0 even when the store throws an IndexStoreError, so another status
        // means that it gave no answer, not that the index was refused.
        if (result.exitCode != 0) GTEST_SKIP() << "setpriv cannot run as nobody here: " << result.err;
        // The helper's standard output also carries what gtest prints before the role runs, so the
        // answer is looked for after the marker.
        const auto marker = result.out.find(kChildResultMarker);
        ASSERT_NE(marker, std::string::npos) << result.out << result.err;
        message = result.out.substr(marker + std::string(kChildResultMarker).size());
    } else {
        fs::permissions(folder, fs::perms(0500));
        try {
            IndexStore store(db);
            message = "opened";
        } catch (const IndexStoreError& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "Index open failed: Permission denied: " + folder.string());
    // symlink_status does not follow links, so even a dangling link left at this path would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(db)));
}

// An index in a folder its user may not write (or on a full disk) still
// reads when it needs no migration: the commands that only read open it
// read-only; opening it for writing names the real cause.
TEST(IndexStoreBadInput, AnUpToDateIndexInAReadOnlyFolderOpensForReading) {
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to run the reader as an unprivileged user";
    TempHome home;
    TempDir dir;
    const fs::path folder = dir / "index";
    fs::create_directory(folder);
    const fs::path db = folder / "index.sqlite";
    { IndexStore made(db); }
    fs::permissions(dir.path(), fs::perms(0755));
    // The other user needs to read the file itself; the folder's mode alone would not allow that.
    fs::permissions(db, fs::perms(0644));
    fs::permissions(folder, fs::perms(0555));
    // Without a marker the helper's whole output is returned, so the failed comparison shows what
    // went wrong.
    const auto as = [&](const char* role) {
        const auto result = runProgram(
            "setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", selfExecutable()},
            {std::string(kChildRoleVariable) + "=" + role,
             std::string(kChildDatabaseVariable) + "=" + db.string(), "ASAN_OPTIONS=detect_leaks=0"});
        const auto marker = result.out.find(kChildResultMarker);
        return marker == std::string::npos
                   ? result.out + result.err
                   : result.out.substr(marker + std::string(kChildResultMarker).size());
    };
    // With the 22 names now in kAllMigrations the expected text is "opened 22".
    EXPECT_EQ(as("read-store"), "opened " + std::to_string(kAllMigrations.size()));
    // The database exists here, so the error names the file; in the test above it did not, and the
    // error named the folder.
    EXPECT_EQ(as("open-store"), "Index open failed: Permission denied: " + db.string());
    fs::permissions(folder, fs::perms(0755));
}

TEST(IndexStoreBadInput, MigrationWaitsForAnotherWriterThenFailsLeavingTheIndexAsItWas) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    {
        // The index stops at v13 and so has migrations pending, which makes the later open need
        // the write lock. The pool closes at the end of this block, before the helper asks for
        // that lock.
        auto pool = olderIndex(db, "v13_add_scan_incremental_cursor");
        pool->write([](SQLiteDatabase& d) {
            d.run(
                "INSERT INTO scans (scanId, createdAt, rootPaths) VALUES ('s', '2026-01-01 00:00:00.000', "
                "'/')");
        });
    }
    HeldWriteLock lock(db);
    // Without the lock the open below would simply migrate, and the test would fail for a
    // misleading reason.
    ASSERT_TRUE(lock.held());
    const auto start = std::chrono::steady_clock::now();
    try {
        IndexStore store(db);
        FAIL() << "migrated while another process held the write lock";
    } catch (const IndexStoreError& e) {
        EXPECT_EQ(e.kind(), IndexStoreError::Kind::migrationFailed);
        EXPECT_EQ(std::string(e.what()), "Index migration failed: database is locked");
    }
    // It waited for the busy time-out before giving up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9'000));
    // Asking for v13 again adds nothing to an index already there, so the count stays 13; one more
    // migration applied by the failed open would make it 14. The scans row shows that the data
    // survived too.
    auto pool = olderIndex(db, "v13_add_scan_incremental_cursor");
    EXPECT_EQ(appliedMigrations(*pool).size(), 13u);
    EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM scans"), 1);
}

TEST(IndexStoreBadInput, UpToDateIndexOpensWhileAnotherProcessWrites) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    { IndexStore first(db); }
    HeldWriteLock lock(db);
    ASSERT_TRUE(lock.held());
    const auto start = std::chrono::steady_clock::now();
    // Both opens together must stay under the limit below, which is shorter than the single wait
    // of at least 9 seconds expected in the test above.
    for (auto policy : {IndexStore::MigrationPolicy::all, IndexStore::MigrationPolicy::skipSlow}) {
        IndexStore store(db, policy);
        EXPECT_EQ(countOf(store.pool(), "SELECT COUNT(*) FROM velmora_migrations"),
                  static_cast<std::int64_t>(kAllMigrations.size()));
    }
    // No statement of the opening waited for the other writer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5'000));
}
