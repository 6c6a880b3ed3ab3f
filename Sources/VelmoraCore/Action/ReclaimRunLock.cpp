/*
 * Takes the two locks that make a run exclusive on an index and works out their names from the
 * database path. The lock file comes first and the abstract socket second, because `file_` is
 * declared before `name_`. A second holder of either shows up as anotherRun(), a system failure as
 * cannotLock().
 */
#include "Action/ReclaimRunLock.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "Action/ReclaimLockError.hpp"

namespace velmora {

namespace {

// How often a lock file replaced between its opening and its flock is taken again.
constexpr int kAttempts = 8;

}  // namespace

ReclaimRunLock::ReclaimRunLock(const std::string& databasePath)
    : file_(fileLock(databasePath)), name_(nameLock(databasePath)) {}

std::filesystem::path ReclaimRunLock::fileOf(const std::string& databasePath) {
    std::string index = databasePath;
    // When the path cannot be resolved, for instance because no index is there yet, the lock file
    // is named after the path as given. The buffer comes from malloc, so it is released with free.
    if (char* real = ::realpath(databasePath.c_str(), nullptr)) {
        index = real;
        std::free(real);
    }
    return index + ".reclaim.lock";
}

std::optional<std::string> ReclaimRunLock::nameOf(const std::string& databasePath) {
    struct stat index {};
    // stat follows links, so each name of one index gives the same device and inode. User 1000,
    // device 2049 and inode 77 give "velmora/reclaim/1000/2049/77".
    if (::stat(databasePath.c_str(), &index) != 0) return std::nullopt;
    return fmt::format("velmora/reclaim/{}/{}/{}", ::geteuid(), static_cast<unsigned long long>(index.st_dev),
                       static_cast<unsigned long long>(index.st_ino));
}

FileLock ReclaimRunLock::fileLock(const std::string& databasePath) {
    const auto file = fileOf(databasePath);
    try {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            auto lock = FileLock::tryTake(file);
            if (!lock) throw ReclaimLockError::anotherRun();
            // A lock on a file that no longer has this path would not exclude a run that opens the
            // new file, so it is dropped and the next attempt opens the path afresh.
            if (lock->isNamedBy(file)) return std::move(*lock);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        throw ReclaimLockError::cannotLock(error.code().message());
    }
    throw ReclaimLockError::cannotLock("it was replaced each time it was taken");
}

std::optional<AbstractSocketLock> ReclaimRunLock::nameLock(const std::string& databasePath) {
    const auto name = nameOf(databasePath);
    // Without an index file there is no inode to name, and the run is held by the lock file alone.
    if (!name) return std::nullopt;
    try {
        auto holder = AbstractSocketLock::Holder::none;
        auto lock = AbstractSocketLock::tryTake(*name, holder);
        // Another user's process on our name keeps nothing from us: the lock file still counts.
        if (!lock && holder == AbstractSocketLock::Holder::ours) throw ReclaimLockError::anotherRun();
        return lock;
    } catch (const std::system_error& error) {
        throw ReclaimLockError::cannotLock(error.code().message());
    }
}

}  // namespace velmora
