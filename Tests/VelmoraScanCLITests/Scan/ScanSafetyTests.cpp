// What a scan must never do to the index or the system: add its rows to an
// earlier scan of the same id, leave a partial scan behind when it is
// stopped, or walk into another mount right below its root.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "BackgroundProgram.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanTreeFixture.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::TempDir;

// The number of the scan's rows in a table, counted on an open connection.
std::int64_t rowsIn(sqlite3* handle, const std::string& table, const std::string& scanId) {
    std::int64_t count = 0;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT COUNT(*) FROM " + table + " WHERE scanId = ?";
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, scanId.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) count = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return count;
}

// The number of the scan's rows in a table, read without taking part in the
// writer's work; 0 while the index or its tables do not exist yet.
std::int64_t rowsOf(const fs::path& db, const std::string& table, const std::string& scanId) {
    sqlite3* handle = nullptr;
    std::int64_t count = 0;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 10000);
        count = rowsIn(handle, table, scanId);
    }
    sqlite3_close(handle);
    return count;
}

class ScanSafety : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tree_ = new TempDir();
        root_ = fs::canonical(tree_->path()).string();
        test::buildMixedTree(root_);  // 20,000 files in one folder: twenty batches of records
    }
    static void TearDownTestSuite() { delete tree_; }

    fs::path db() const { return data_ / "index.sqlite"; }

    static TempDir* tree_;
    static std::string root_;
    TempDir data_;
};
TempDir* ScanSafety::tree_ = nullptr;
std::string ScanSafety::root_;

// A second scan under an id that holds records would double every row: it
// is refused before anything is written, and the first scan stays as it was.
TEST_F(ScanSafety, AScanIdThatHoldsRecordsIsRefused) {
    const auto first =
        runProgram(VELMORA_SCAN_BINARY, {"scan", root_, "--db", db().string(), "--scan-id", "S"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto rows = rowsOf(db(), "scan_records", "S");
    ASSERT_GT(rows, 20000);

    const auto again =
        runProgram(VELMORA_SCAN_BINARY, {root_, "--sequential", "--db", db().string(), "--scan-id", "S"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(
        again.err,
        "error: The scan id S already holds records in the index; leave --scan-id out or give a new id.\n");
    EXPECT_EQ(rowsOf(db(), "scan_records", "S"), rows);

    const auto other =
        runProgram(VELMORA_SCAN_BINARY, {"scan", root_, "--db", db().string(), "--scan-id", "T"});
    EXPECT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(rowsOf(db(), "scan_records", "T"), rows);
}

// The index's write lock, taken once a scan's first batch is in: polled
// without SQLite's busy backoff, so the scan can commit at most one batch
// between two looks and cannot finish while the test waits; released when
// the object goes.
struct LockAfterFirstBatch {
    sqlite3* lock = nullptr;
    bool locked = false;
    std::int64_t rows = 0;

    LockAfterFirstBatch(const fs::path& db, const std::string& scanId) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!locked && std::chrono::steady_clock::now() < deadline) {
            if (lock == nullptr &&
                sqlite3_open_v2(db.c_str(), &lock, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                sqlite3_close(lock);
                lock = nullptr;
            } else if (sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                rows = rowsIn(lock, "scan_records", scanId);
                locked = rows > 0;
                if (!locked) sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            if (!locked) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    ~LockAfterFirstBatch() {
        if (locked) sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(lock);
    }
};

// SIGINT, SIGTERM and SIGHUP (the terminal went away) stop a scan after its
// first batch is in the index: the scan is abandoned, no row of it stays,
// one line says so, and the exit status is the shell's for the signal. The
// test holds the index's write lock while it signals, so the scan cannot
// finish in between. On a quiet machine the scan may write every batch before
// the lock gets in between two of them: that try is let finish and another
// scan id is tried, so the signal always lands in the middle of a scan.
TEST_F(ScanSafety, AnInterruptedScanLeavesNoRows) {
    for (const auto& [signal, status] :
         {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
        std::optional<TempDir> output;
        std::string scanId;
        std::optional<test::BackgroundProgram> scan;
        std::optional<LockAfterFirstBatch> held;
        for (int attempt = 0; attempt < 10; ++attempt) {
            scanId = "I" + std::to_string(signal) + "-" + std::to_string(attempt);
            scan.reset();
            output.emplace();
            scan.emplace(VELMORA_SCAN_BINARY,
                         std::vector<std::string>{"scan", root_, "--db", db().string(), "--scan-id", scanId},
                         output->path());
            ASSERT_GT(scan->pid(), 0);
            held.emplace(db(), scanId);
            ASSERT_TRUE(held->locked) << "no batch was ever written";
            if (held->rows < 20000) break;
            held.reset();
            ASSERT_EQ(scan->wait(), 0) << scan->err();
        }
        const std::int64_t rowsWhenStopped = held->rows;
        kill(scan->pid(), signal);
        held.reset();
        const int exit = scan->wait();

        EXPECT_LT(rowsWhenStopped, 20000) << "every try wrote every batch before it was stopped";
        EXPECT_EQ(exit, status) << signal << ": " << scan->err();
        EXPECT_EQ(scan->err(), "velmora-scan: interrupted: scan " + scanId +
                                  " was abandoned and its records removed from the index.\n");
        EXPECT_EQ(test::lines(scan->out()).size(), 1u) << scan->out();
        for (const char* table : {"scan_records", "scan_hardlinks", "scans", "dev_caches"}) {
            EXPECT_EQ(rowsOf(db(), table, scanId), 0) << table;
        }
    }
}

// A scan killed outright (SIGKILL, a crash) leaves the rows it wrote, but its
// scan row holds its start and root and no completion, so every reader takes
// it for the unfinished scan it is: never the default scan, never complete.
TEST_F(ScanSafety, AKilledScanReadsAsIncomplete) {
    TempDir output;
    test::BackgroundProgram scan(VELMORA_SCAN_BINARY,
                                 {"scan", root_, "--db", db().string(), "--scan-id", "K"}, output.path());
    ASSERT_GT(scan.pid(), 0);
    {
        LockAfterFirstBatch held(db(), "K");
        ASSERT_TRUE(held.locked) << "no batch was ever written";
        kill(scan.pid(), SIGKILL);
    }
    EXPECT_EQ(scan.wait(), -1);

    IndexStore store(db());
    EXPECT_GT(rowsOf(db(), "scan_records", "K"), 0);
    const auto scans = ScanSummaryStore::allScans(store);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].scanId, "K");
    EXPECT_TRUE(scans[0].createdAt.has_value());
    EXPECT_EQ(scans[0].rootPaths, std::vector<std::string>{root_});
    EXPECT_FALSE(scans[0].isComplete());
    EXPECT_FALSE(DefaultScan::defaultScan(store, std::nullopt, {}, root_).has_value());
}

// A scan that ran to its end is recorded with its start, its root and its
// completion, so it becomes the default scan of the home folder it covers.
TEST_F(ScanSafety, AFinishedScanIsRecordedComplete) {
    const auto run =
        runProgram(VELMORA_SCAN_BINARY, {"scan", root_, "--db", db().string(), "--scan-id", "F"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    IndexStore store(db());
    const auto scans = ScanSummaryStore::allScans(store);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_TRUE(scans[0].createdAt.has_value());
    EXPECT_TRUE(scans[0].completedAt.has_value());
    EXPECT_EQ(scans[0].rootPaths, std::vector<std::string>{root_});
    const auto chosen = DefaultScan::defaultScan(store, std::nullopt, {}, root_);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->scanId, "F");
}

// The rows of one scan: path, folder flag and allocated size.
std::set<std::tuple<std::string, bool, std::int64_t>> rowsOfScan(const fs::path& db,
                                                                 const std::string& scanId) {
    IndexStore store(db);
    std::set<std::tuple<std::string, bool, std::int64_t>> rows;
    for (const auto& r : ScanRecordStore::records(store, scanId))
        rows.insert({r.path, r.isDirectory, r.allocSize});
    return rows;
}

// A parallel and a sequential scan of the root, with a tmpfs mounted right
// below it (in the caller's private namespace); 0 when both scans ran.
int scanWithTmpfsBelowTheRoot(const std::string& root, const fs::path& db) {
    const std::string inner = root + "/inner";
    test::writeFile(inner + "/below-the-mount.txt", std::string(5000, 'm'));
    test::writeFile(inner + "/deeper/also-below.txt", "x");
    const auto parallel =
        runProgram(VELMORA_SCAN_BINARY, {"scan", root, "--db", db.string(), "--scan-id", "P"});
    const auto sequential = runProgram(VELMORA_SCAN_BINARY,
                                       {"scan", root, "--sequential", "--db", db.string(), "--scan-id", "Q"});
    return parallel.exitCode == 0 && sequential.exitCode == 0 ? 0 : 1;
}

// A mount point right below the root is recorded as a folder and never
// entered, by the parallel walk exactly as by the sequential one.
TEST(ScanMounts, ATmpfsRightBelowTheRootIsRecordedButNotEntered) {
    TempDir tree;
    TempDir data;
    const std::string root = fs::canonical(tree.path()).string();
    test::writeFile(root + "/top.txt", "top");
    test::writeFile(root + "/folder/file.txt", std::string(3000, 'f'));
    fs::create_directory(root + "/inner");
    const fs::path db = data / "index.sqlite";

    const auto status =
        test::inPrivateTmpfs(root + "/inner", "4m", [&] { return scanWithTmpfsBelowTheRoot(root, db); });
    if (!status) {
        GTEST_SKIP() << test::noPrivateMountNamespace << ": the tmpfs case did not run";
    }
    ASSERT_EQ(*status, 0);

    const auto parallel = rowsOfScan(db, "P");
    const auto sequential = rowsOfScan(db, "Q");
    EXPECT_EQ(parallel, sequential);
    std::set<std::string> paths;
    for (const auto& row : parallel) paths.insert(std::get<0>(row));
    EXPECT_EQ(paths, (std::set<std::string>{root + "/top.txt", root + "/folder", root + "/folder/file.txt",
                                            root + "/inner"}));
    EXPECT_TRUE(parallel.contains({root + "/inner", true, 0}));
}

}  // namespace
}  // namespace velmora
