// The lock file that tells which process keeps the change journal: the
// journal holds an exclusive flock on it while it records, so at most one
// process per user records, and readers can tell whether anyone does.
#pragma once

#include <filesystem>

namespace velmora {

class JournalLock {
public:
    explicit JournalLock(std::filesystem::path file);
    ~JournalLock();
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // Takes the lock without waiting (creating the file 0600); false when
    // another holder has it or the file cannot be opened.
    bool tryAcquire();
    void release();
    bool held() const { return fd_ >= 0; }

    // Whether some holder (in this process or another) has the lock now.
    static bool isHeld(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace velmora
