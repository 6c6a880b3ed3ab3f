// One reclaim at a time on an index, across every program that opens it
// (velmora-scan, the application, the application's runs of plans handed
// over by the MCP server), and for the put-backs of what a run moved: two
// runs of one plan, or of plans that share items, would each find the
// other's items gone mid-move and report what the other did. A run holds two
// locks for as long as it runs, taken without waiting, both tied to the
// index file itself rather than to the name it was opened by:
//
// - an exclusive flock on "<index>.reclaim.lock" beside the index's real
//   file (every link resolved, the file's own too, so that `--db` naming a
//   link to the index finds the same lock file). After the flock the path
//   must still name the locked file; one removed or replaced meanwhile is
//   opened and locked again.
// - an abstract socket name made of the index file's device and inode
//   numbers (AbstractSocketLock), which no file operation reaches: a lock
//   file deleted while a run holds it lets no second run in.
//
// The kernel drops both when their holder ends, a crash included, so a lock
// file left behind never blocks a run. Both are per opening: two runs in one
// process exclude each other as well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/AbstractSocketLock.hpp"
#include "Platform/FileLock.hpp"

namespace velmora {

class ReclaimRunLock {
public:
    // Takes the locks of the index at `databasePath`. Throws
    // ReclaimLockError::anotherRun() while another run holds either, and
    // ReclaimLockError::cannotLock() when the lock file cannot be opened.
    explicit ReclaimRunLock(const std::string& databasePath);

    // The lock file of the index at `databasePath`: beside its real file.
    static std::filesystem::path fileOf(const std::string& databasePath);
    // The abstract socket name of the index at `databasePath`; nothing when
    // no file is there.
    static std::optional<std::string> nameOf(const std::string& databasePath);

private:
    static FileLock fileLock(const std::string& databasePath);
    static std::optional<AbstractSocketLock> nameLock(const std::string& databasePath);

    FileLock file_;
    std::optional<AbstractSocketLock> name_;
};

}  // namespace velmora
