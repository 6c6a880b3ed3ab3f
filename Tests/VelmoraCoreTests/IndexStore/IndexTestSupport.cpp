/*
 * Builds older indexes for the tests, reads back what was applied to them, and lets the test
 * program run again as a helper process. HeldWriteLock starts the program with a role and a path
 * in its environment; ChildRole finds them before the first test, plays the role and exits. Two
 * pipes join them: one brings back a byte saying whether the lock was obtained, and closing the
 * other tells the helper to end.
 */
#include "IndexTestSupport.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/HomeFolder.hpp"
#include "TestSupport.hpp"

extern char** environ;

namespace velmora::test {

// Tests compare the size of this list with the number of rows in velmora_migrations, so the two
// must grow together.
const std::vector<std::string> kAllMigrations = {
    "v1_create_scan_records",
    "v2_add_intelligence_columns_and_tables",
    "v3_create_undo_log",
    "v4_create_scans_metadata",
    "v5_add_addedAt",
    "v6_create_scan_rollup_caches",
    "v7_drop_date_indexes",
    "v8_add_scan_completedAt",
    "v9_create_unused_items",
    "v10_add_dev_cache_details",
    "v11_create_unused_keep",
    "v12_create_disk_watch",
    "v13_add_scan_incremental_cursor",
    "v14_index_scan_records_by_scan_and_path",
    "v15_create_reclaim_ledger",
    "v16_add_scan_skipped_paths",
    "v17_add_dev_cache_duplicates",
    "v18_add_volume_sample_used_bytes",
    "v19_add_undo_log_state",
    "v20_add_undo_progress",
    "v21_rebuild_folder_trees_with_names_as_bytes",
    "v22_create_reclaimed_dev_caches",
};

// lstat reports on a link itself, not its target. The failure value lies outside the 0777 mask, so
// it equals no real mode.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 01000000;
    return st.st_mode & 0777;
}

// Migrates up to and including upTo: "v13_add_scan_incremental_cursor" leaves 13 applied
// migrations. On an index already at that point it serves as a plain open.
std::unique_ptr<SQLitePool> olderIndex(const std::filesystem::path& path, const std::string& upTo,
                                       const std::string& journalMode) {
    SQLitePool::Configuration configuration;
    // The journal mode is captured by value, so the callback does not depend on the caller's
    // string.
    configuration.prepareDatabase = [journalMode](SQLiteDatabase& db) {
        db.execute("PRAGMA journal_mode = " + journalMode);
        db.execute("PRAGMA synchronous = OFF");
    };
    auto pool = std::make_unique<SQLitePool>(path.string(), configuration);
    IndexSchema::makeMigrator(HomeFolder::path()).migrate(*pool, upTo);
    return pool;
}

// A database without the migrations table gives an empty list; preparing the query there would
// fail. Otherwise the names come in rowid order.
std::vector<std::string> appliedMigrations(SQLitePool& pool) {
    return pool.read([](SQLiteDatabase& db) {
        std::vector<std::string> ids;
        if (!db.tableExists("velmora_migrations")) return ids;
        auto st = db.prepare("SELECT identifier FROM velmora_migrations ORDER BY rowid");
        while (st.step()) ids.push_back(st.columnText(0));
        return ids;
    });
}

std::string selfExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

HeldWriteLock::HeldWriteLock(const std::filesystem::path& databasePath) {
    // A fresh process (this test program in its helper role), never a fork:
    // SQLite's state must not be carried across fork().
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the parent's pipe ends out of the helper. If it inherited the write end
    // of its own input, it would not see end of file when the parent closes its copy.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // This copy has to come first: the pipe's read end may itself be descriptor 3, which the next
    // action overwrites.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 3);  // gtest writes to 1
    std::string program = selfExecutable();
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) envStore.emplace_back(*e);
    envStore.push_back(std::string(kChildRoleVariable) + "=hold-write-lock");
    envStore.push_back(std::string(kChildDatabaseVariable) + "=" + databasePath.string());
    // Pointers are taken only once envStore is complete, since a growing vector may move its
    // strings and leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // With the parent's copy closed, a helper that dies early gives end of file below instead of a
    // read that blocks for good.
    close(fromChild[1]);
    // Stored before the spawn result is checked, so the destructor closes it after a failed spawn
    // as well.
    releaseFd_ = toChild[1];
    if (rc != 0) {
        pid_ = -1;
        close(fromChild[0]);
        return;
    }
    char ok = 'n';
    if (read(fromChild[0], &ok, 1) == 1) held_ = ok == 'y';
    close(fromChild[0]);
}

// The order matters: the helper waits for end of file on its input, so waiting for it before
// closing the pipe would hang.
HeldWriteLock::~HeldWriteLock() {
    if (releaseFd_ >= 0) close(releaseFd_);
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

namespace {

// The helper roles of this program: selected by environment variables, run
// before any test, and ended with _exit so no test runs in the helper.
class ChildRole : public ::testing::Environment {
public:
    // Without both variables this is an ordinary test run and nothing happens. The role functions
    // do not return, so only an unknown role reaches the exit with 2.
    void SetUp() override {
        const char* role = std::getenv(kChildRoleVariable);
        const char* path = std::getenv(kChildDatabaseVariable);
        if (role == nullptr || path == nullptr) return;
        if (std::string(role) == "hold-write-lock") holdWriteLock(path);
        if (std::string(role) == "open-store") openStore(path, IndexStore::Access::readWrite);
        if (std::string(role) == "read-store") openStore(path, IndexStore::Access::readOnly);
        _exit(2);
    }

private:
    [[noreturn]] static void holdWriteLock(const char* path) {
        sqlite3* db = nullptr;
        char ok = 'n';
        // The open does not create a missing database, and BEGIN IMMEDIATE takes the write lock at
        // once rather than at the first write. If either fails, 'n' is reported.
        if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            ok = 'y';
        }
        (void)!write(3, &ok, 1);
        char byte;
        // Blocks until the parent closes its end, which also happens if the parent dies, so the
        // lock does not outlive the test program.
        while (read(0, &byte, 1) > 0) {
        }
        _exit(0);  // the lock goes with the process
    }

    // Prints the marker, then "opened" and the number of applied migrations,
    // or the error's sentence.
    [[noreturn]] static void openStore(const char* path, IndexStore::Access access) {
        std::string out;
        try {
            IndexStore store{std::filesystem::path(path), IndexStore::MigrationPolicy::all, access};
            out = "opened";
            if (access == IndexStore::Access::readOnly) {
                out += " " + std::to_string(countOf(store.pool(), "SELECT COUNT(*) FROM velmora_migrations"));
            }
        } catch (const IndexStoreError& e) {
            out = e.what();
        }
        // The text goes straight to descriptor 1, because _exit flushes no stdio buffers.
        out = std::string(kChildResultMarker) + out;
        (void)!write(1, out.data(), out.size());
        _exit(0);
    }
};

// Registered during static initialization, before main runs the tests; gtest takes ownership of
// the object.
[[maybe_unused]] ::testing::Environment* const childRole = ::testing::AddGlobalTestEnvironment(new ChildRole);

}  // namespace

}  // namespace velmora::test
