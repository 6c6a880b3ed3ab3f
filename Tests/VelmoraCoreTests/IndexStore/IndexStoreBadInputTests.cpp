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

std::string randomBytes(size_t count) {
    std::mt19937 generator(20261217);
    std::string bytes(count, '\0');
    for (auto& b : bytes) b = static_cast<char>(generator() & 0xff);
    return bytes;
}

}  // namespace

TEST(IndexStoreBadInput, RandomBytesFailToOpenAndStayAsTheyWere) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    const std::string contents = randomBytes(65536);
    writeFile(db, contents);
    for (auto policy : {IndexStore::MigrationPolicy::all, IndexStore::MigrationPolicy::skipSlow}) {
        try {
            IndexStore store(db, policy);
            FAIL() << "a file of random bytes opened";
        } catch (const IndexStoreError& e) {
            EXPECT_EQ(e.kind(), IndexStoreError::Kind::migrationFailed);
            EXPECT_EQ(std::string(e.what()), "Index migration failed: file is not a database");
        }
        EXPECT_EQ(readFile(db), contents);
    }
}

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
        if (result.exitCode != 0) GTEST_SKIP() << "setpriv cannot run as nobody here: " << result.err;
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
    EXPECT_EQ(message, "Index migration failed: unable to open database file");
    EXPECT_FALSE(fs::exists(fs::symlink_status(db)));
}

TEST(IndexStoreBadInput, MigrationWaitsForAnotherWriterThenFailsLeavingTheIndexAsItWas) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    {
        auto pool = olderIndex(db, "v13_add_scan_incremental_cursor");
        pool->write([](SQLiteDatabase& d) {
            d.run(
                "INSERT INTO scans (scanId, createdAt, rootPaths) VALUES ('s', '2026-01-01 00:00:00.000', "
                "'/')");
        });
    }
    HeldWriteLock lock(db);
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
    for (auto policy : {IndexStore::MigrationPolicy::all, IndexStore::MigrationPolicy::skipSlow}) {
        IndexStore store(db, policy);
        EXPECT_EQ(countOf(store.pool(), "SELECT COUNT(*) FROM velmora_migrations"),
                  static_cast<std::int64_t>(kAllMigrations.size()));
    }
    // No statement of the opening waited for the other writer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5'000));
}
