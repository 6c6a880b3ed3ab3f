// The index's write lock, taken by a test while a running reclaim is held
// (see StatGate.hpp) at its first look at an item after one finished (the
// first batch of Trash moves carried out, or the first item deleted): the
// run then goes on to its next record and waits there, so the test can
// signal it, or fill its disk, in the middle of its items, whatever the
// machine's load. Released by release() or when the object goes.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "StatGate.hpp"

namespace velmora::test {

class RunRecordLock {
public:
    // Waits for `gate` to hold the run, takes the lock, and lets the run go on.
    RunRecordLock(const std::filesystem::path& database, StatGate& gate);
    ~RunRecordLock();
    RunRecordLock(const RunRecordLock&) = delete;
    RunRecordLock& operator=(const RunRecordLock&) = delete;

    // When a gate holds a run: once the run's record in `database` holds a
    // finished item.
    static std::function<bool()> anItemFinished(const std::filesystem::path& database);
    // Once the run's record names `batches` batches of Trash moves as
    // moving: the last one's info files are about to be written and its
    // items renamed.
    static std::function<bool()> batchesMoving(const std::filesystem::path& database, std::int64_t batches);

    // Whether the lock is held (false: the run was never held).
    bool locked() const { return locked_; }
    void release();

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace velmora::test
