#include "Platform/BackgroundCheckpointer.hpp"

#include <pthread.h>
#include <sqlite3.h>

#include <algorithm>

#include "Platform/SQLiteError.hpp"

namespace velmora {

namespace {

// The thread is asked each time this part of the writer's setting has come.
constexpr int kAskParts = 8;

// A second connection to the pool's file, or none when the file cannot be
// opened so or is not in WAL mode.
std::unique_ptr<SQLiteDatabase> openOwn(const std::string& path) {
    try {
        auto own = std::make_unique<SQLiteDatabase>(path, SQLiteDatabase::Mode::readWrite,
                                                    std::chrono::milliseconds(0));
        // A connection learns that the file is in WAL mode at its first read.
        auto mode = own->prepare("PRAGMA journal_mode");
        if (!mode.step() || mode.columnText(0) != "wal") return nullptr;
        return own;
    } catch (const SQLiteError&) {
        return nullptr;
    }
}

// Writes a file of the connection to the disk: SQLITE_FCNTL_FILE_POINTER for
// its database file, SQLITE_FCNTL_JOURNAL_POINTER for its WAL. Through
// SQLite's own file, never a descriptor of our own: closing one would drop
// the locks SQLite holds on the file. A failure is left to the next sync.
void syncFile(sqlite3* db, int which) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", which, &file) != SQLITE_OK) return;
    if (file == nullptr || file->pMethods == nullptr) return;
    file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

// The writer's checkpoint setting, or 0 when the pool has no writer.
int writerFramesPerCheckpoint(SQLitePool& pool) {
    int frames = 0;
    try {
        pool.withWriter([&](SQLiteDatabase& db) {
            auto setting = db.prepare("PRAGMA wal_autocheckpoint");
            if (setting.step()) frames = static_cast<int>(setting.columnInt64(0));
        });
    } catch (const SQLiteError&) {
        return 0;
    }
    return frames;
}

// The frames between two asks, and before the first.
int askInterval(int framesPerCheckpoint) {
    return std::max(1, framesPerCheckpoint / kAskParts);
}

}  // namespace

BackgroundCheckpointer::BackgroundCheckpointer(SQLitePool& pool, int writerFrom)
    : pool_(pool), writerFrom_(std::max(writerFrom, 1)) {
    framesPerCheckpoint_ = writerFramesPerCheckpoint(pool);
    if (framesPerCheckpoint_ <= 0) return;
    own_ = openOwn(pool.path());
    if (!own_) return;
    thread_ = std::thread([this] { run(); });
    // Named so that a profile tells it from the scan's writer.
    pthread_setname_np(thread_.native_handle(), "velmora.checkpt");
    // Only a writer that exists gives a setting, so this cannot fail.
    pool_.withWriter([this](SQLiteDatabase& db) { sqlite3_wal_hook(db.handle(), &onCommit, this); });
}

BackgroundCheckpointer::~BackgroundCheckpointer() {
    if (!thread_.joinable()) return;
    try {
        pool_.withWriter(
            [this](SQLiteDatabase& db) { sqlite3_wal_autocheckpoint(db.handle(), framesPerCheckpoint_); });
    } catch (const SQLiteError&) {
        // Only when destroyed inside a write of this thread, which no caller does.
    }
    {
        std::lock_guard guard(lock_);
        closing_ = true;
    }
    wanted_.notify_one();
    thread_.join();
}

long long BackgroundCheckpointer::checkpointsDone() const {
    std::lock_guard guard(lock_);
    return done_;
}

BackgroundCheckpointer::Step BackgroundCheckpointer::stepAfterCommit(int frames, int framesPerCheckpoint,
                                                                     long long askFrom, int writerFrom) {
    if (framesPerCheckpoint <= 0) return Step::none;
    const long long writerFrames = static_cast<long long>(framesPerCheckpoint) * std::max(writerFrom, 1);
    if (frames >= writerFrames) return Step::checkpointHere;
    if (frames < askInterval(framesPerCheckpoint)) return Step::none;
    return frames >= askFrom ? Step::askThread : Step::none;
}

int BackgroundCheckpointer::onCommit(void* self, sqlite3* db, const char* schema, int frames) {
    auto& checkpointer = *static_cast<BackgroundCheckpointer*>(self);
    // Fewer frames than at the last commit: the WAL started again.
    if (frames < checkpointer.lastFrames_) checkpointer.askFrom_ = 0;
    checkpointer.lastFrames_ = frames;
    switch (stepAfterCommit(frames, checkpointer.framesPerCheckpoint_, checkpointer.askFrom_,
                            checkpointer.writerFrom_)) {
        case Step::none:
            break;
        case Step::checkpointHere:
            // A failure (the thread is checkpointing) is no failure of the commit.
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            break;
        case Step::askThread: {
            checkpointer.askFrom_ =
                static_cast<long long>(frames) + askInterval(checkpointer.framesPerCheckpoint_);
            std::lock_guard guard(checkpointer.lock_);
            checkpointer.asked_ = true;
            checkpointer.wanted_.notify_one();
            break;
        }
    }
    return SQLITE_OK;
}

void BackgroundCheckpointer::run() {
    for (;;) {
        {
            std::unique_lock guard(lock_);
            wanted_.wait(guard, [this] { return asked_ || closing_; });
            if (closing_) return;
            asked_ = false;
        }
        const int status =
            sqlite3_wal_checkpoint_v2(own_->handle(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (status == SQLITE_OK) {
            // A passive checkpoint syncs the database file only when it copied the whole WAL,
            // which the writer's steady commits rarely allow. Synced here, off the writer's
            // thread, the pages of this pass (and the WAL frames that came during it) are no
            // longer left for the syncs the writer waits for.
            syncFile(own_->handle(), SQLITE_FCNTL_FILE_POINTER);
            syncFile(own_->handle(), SQLITE_FCNTL_JOURNAL_POINTER);
            std::lock_guard guard(lock_);
            ++done_;
        }
    }
}

}  // namespace velmora
