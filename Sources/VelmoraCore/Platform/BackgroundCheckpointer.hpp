// While it lives, the WAL checkpoints of a pool's writer run on a thread of
// their own, on a connection of their own, so that a long run of writes (a
// scan's batches) does not stop every few thousand pages to copy the WAL
// into the database file and wait for its two syncs.
//
// Once a commit leaves an eighth of the writer's own setting (its
// `wal_autocheckpoint`) in the WAL, and again each time another eighth has
// come since the thread was last asked, the thread is asked for a passive
// checkpoint (it never waits for the writer, nor the writer for it); so it
// keeps up with the writes, and what is left for the end of a scan (the
// last checkpoint and its syncs, on the caller's thread) is what came during
// its last pass. After each pass the thread syncs the database file and the
// WAL, so that the syncs the writer waits for (in its own checkpoints and
// the last one) find little left to write. The writer itself checkpoints,
// as it did before, once the WAL holds its setting's frames; while the
// thread copies, that checkpoint is refused at once and tried again at the
// next commit, so it runs just after a pass and copies only what came
// during it. It lets the next commit start the WAL again from its
// beginning, which keeps the WAL's size bounded however long the writes go
// on: at about the writer's setting (with the default 8,192 frames, about
// 32 MiB), plus what comes during one pass. On destruction the writer's own
// checkpoints come back as they were.
//
// Writes whose every commit is larger than the setting (the chunks of an
// incremental row copy, tens of thousands of pages each) would leave every
// checkpoint to the writer. Made with a larger `writerFrom`, the writer
// checkpoints only once the WAL holds that many times its setting: below
// it, such a commit asks the thread too, which copies it into the database
// file and syncs while the writer writes the next one. The WAL then grows to
// about `writerFrom` commits before the writer's own checkpoint lets it
// start again (and shrink to the store's journal size limit).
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
    // `writerFrom`: the writer checkpoints itself from this many times its
    // setting on (at least 1).
    explicit BackgroundCheckpointer(SQLitePool& pool, int writerFrom = 1);
    ~BackgroundCheckpointer();
    BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
    BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

    // Whether the checkpoints run on the thread (false when it could not start).
    bool active() const { return thread_.joinable(); }
    // Checkpoints the thread has completed so far.
    long long checkpointsDone() const;

    // What follows a commit that leaves `frames` frames in the WAL when the
    // thread is to be asked again from `askFrom` frames on and the writer
    // checkpoints from `writerFrom` times its setting on.
    enum class Step { none, askThread, checkpointHere };
    static Step stepAfterCommit(int frames, int framesPerCheckpoint, long long askFrom, int writerFrom = 1);

private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int frames);
    void run();

    SQLitePool& pool_;
    int framesPerCheckpoint_ = 0;
    int writerFrom_ = 1;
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
