// One reclaim at a time on an index, across every program that opens it
// (velmora-scan, the application, the application's runs of plans handed
// over by the MCP server): an exclusive flock on "<index>.reclaim.lock"
// beside the index, taken without waiting when a run starts and held until
// it ends. Two runs of one plan, or of plans that share items, would each
// find the other's items gone mid-move and report what the other did. The
// kernel drops the lock when its holder ends, a crash included, so a lock
// file left behind never blocks a run. The lock is per opening of the file:
// two runs in one process exclude each other as well.
#pragma once

#include <filesystem>
#include <string>

#include "Platform/FileLock.hpp"

namespace velmora {

class ReclaimRunLock {
public:
    // Takes the lock of the index at `databasePath`. Throws
    // ReclaimLockError::anotherRun() while another run holds it, and
    // ReclaimLockError::cannotLock() when the lock file cannot be opened.
    explicit ReclaimRunLock(const std::string& databasePath);

    // The lock file of the index at `databasePath`.
    static std::filesystem::path fileOf(const std::string& databasePath);

private:
    static FileLock taken(const std::string& databasePath);

    FileLock lock_;
};

}  // namespace velmora
