// Helpers of the index store tests: databases at an older schema, file modes,
// and a second process that holds the write lock of a database.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/SQLitePool.hpp"

namespace velmora::test {

// Environment variables that make this test program act as a helper process.
inline constexpr const char* kChildRoleVariable = "VELMORA_TEST_CHILD_ROLE";
inline constexpr const char* kChildDatabaseVariable = "VELMORA_TEST_CHILD_DATABASE";

// What the helper that opens a store prints before its result.
inline constexpr const char* kChildResultMarker = "\nRESULT:";

// The path of this test program.
std::string selfExecutable();

// The eighteen migration ids in their order.
extern const std::vector<std::string> kAllMigrations;

// Permission bits of the entry itself (not following a link); 01000000 when
// there is none.
unsigned modeOf(const std::filesystem::path& path);

// A pool on a database whose schema is migrated up to and including `upTo`.
// `journalMode` is the journal mode set on its connections.
std::unique_ptr<SQLitePool> olderIndex(const std::filesystem::path& path, const std::string& upTo,
                                       const std::string& journalMode = "WAL");

// The applied migration ids, in the order they were recorded.
std::vector<std::string> appliedMigrations(SQLitePool& pool);

// A child process that holds BEGIN IMMEDIATE on a database until the object
// goes away.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::filesystem::path& databasePath);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool held_ = false;
};

}  // namespace velmora::test
