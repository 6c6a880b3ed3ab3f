// Why a reclaim did not start: another run holds the index's reclaim lock,
// or the lock file beside the index cannot be had. Nothing was moved; the
// plan may run again later. Reads as its one sentence.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class ReclaimLockError : public std::runtime_error {
public:
    static ReclaimLockError anotherRun() {
        return ReclaimLockError("Another reclaim is running on this index; try again when it ends.");
    }
    // `reason`: the operating system's phrase ("Permission denied").
    static ReclaimLockError cannotLock(const std::string& reason) {
        return ReclaimLockError("The reclaim lock beside the index could not be taken (" + reason + ").");
    }

private:
    explicit ReclaimLockError(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace velmora
