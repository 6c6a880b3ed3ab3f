// The index's write lock, taken by a test once a running reclaim's record
// holds a finished item (the first batch of Trash moves carried out): the
// run then waits at its next record, so the test
// can signal it, or fill its disk, in the middle of its items. The record is
// watched without the lock, so the run is never kept from writing while the
// test waits. Released by release() or when the object goes.
#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace velmora::test {

class RunRecordLock {
public:
    // Waits up to a minute for the first finished item.
    explicit RunRecordLock(const std::filesystem::path& database);
    ~RunRecordLock();
    RunRecordLock(const RunRecordLock&) = delete;
    RunRecordLock& operator=(const RunRecordLock&) = delete;

    // Whether the lock is held (false: no item finished in time).
    bool locked() const { return locked_; }
    void release();

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace velmora::test
