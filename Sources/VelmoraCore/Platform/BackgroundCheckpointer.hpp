// While it lives, the WAL checkpoints of a pool's writer run on a thread of
// their own, on a connection of their own, so that a long run of writes (a
// scan's batches) does not stop every few thousand pages to copy the WAL
// into the database file and wait for its two syncs.
//
// Once a commit leaves as many frames in the WAL as the writer's own
// checkpoints waited for (its `wal_autocheckpoint`), and again each time as
// many more have come since the thread was last asked, the thread is asked
// for a passive checkpoint (it never waits for the writer, nor the writer
// for it). The writer itself checkpoints, as it did before, only once the
// WAL holds four times as many frames: by then the thread has copied nearly
// all of them, so that checkpoint is short, and it lets the next commit
// start the WAL again from its beginning, which keeps the WAL's size bounded
// however long the writes go on: at about four times the writer's setting
// (with the default 8,192 frames, about 128 MiB), plus the transaction that
// crosses it. On destruction the writer's own checkpoints come back as they
// were.
//
// Nothing changes when the second connection cannot be opened, the pool has
// no writer or the writer's checkpoints are off; so a second one made while
// one lives (two scans at once) stays inactive and leaves the first in
// charge. Made and destroyed outside the pool's writes (it takes the writer
// to change its hook).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLitePool.hpp"

namespace velmora {

class BackgroundCheckpointer {
public:
    explicit BackgroundCheckpointer(SQLitePool& pool);
    ~BackgroundCheckpointer();
    BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
    BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

    // Whether the checkpoints run on the thread (false when it could not start).
    bool active() const { return thread_.joinable(); }
    // Checkpoints the thread has completed so far.
    long long checkpointsDone() const;

    // What follows a commit that leaves `frames` frames in the WAL when the
    // thread is to be asked again from `askFrom` frames on.
    enum class Step { none, askThread, checkpointHere };
    static Step stepAfterCommit(int frames, int framesPerCheckpoint, long long askFrom);

private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int frames);
    void run();

    SQLitePool& pool_;
    int framesPerCheckpoint_ = 0;
    std::unique_ptr<SQLiteDatabase> own_;

    mutable std::mutex lock_;
    std::condition_variable wanted_;
    bool asked_ = false;
    long long askFrom_ = 0;  // written by the writer's commits only
    long long lastFrames_ = 0;
    bool closing_ = false;
    long long done_ = 0;

    std::thread thread_;
};

}  // namespace velmora
