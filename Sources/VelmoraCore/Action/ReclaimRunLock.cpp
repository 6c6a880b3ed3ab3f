#include "Action/ReclaimRunLock.hpp"

#include "Action/ReclaimLockError.hpp"

namespace velmora {

ReclaimRunLock::ReclaimRunLock(const std::string& databasePath) : lock_(taken(databasePath)) {}

std::filesystem::path ReclaimRunLock::fileOf(const std::string& databasePath) {
    return databasePath + ".reclaim.lock";
}

FileLock ReclaimRunLock::taken(const std::string& databasePath) {
    std::optional<FileLock> lock;
    try {
        lock = FileLock::tryTake(fileOf(databasePath));
    } catch (const std::filesystem::filesystem_error& error) {
        throw ReclaimLockError::cannotLock(error.code().message());
    }
    if (!lock) throw ReclaimLockError::anotherRun();
    return std::move(*lock);
}

}  // namespace velmora
