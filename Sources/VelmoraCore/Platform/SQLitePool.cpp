/*
 * Lends out connections and wraps the caller's function in a transaction. Writes pass through
 * withWriter(), which queues threads by ticket for the single writer; reads borrow an idle reader
 * or open one up to the limit. Each side has its own mutex, held only for the bookkeeping and
 * never while the caller's function runs. Whatever that function throws, the connection is handed
 * back before the exception goes on.
 */
#include "Platform/SQLitePool.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "Platform/SQLiteError.hpp"
#include "Platform/SQLiteReadCheck.hpp"

namespace velmora {

namespace {

// Ends a transaction after a failure, unless SQLite already ended it.
void rollbackQuietly(SQLiteDatabase& db) {
    if (db.isAutocommit()) return;
    // A failed rollback is swallowed so that the caller can rethrow the first error.
    try {
        db.execute("ROLLBACK");
    } catch (const SQLiteError&) {
    }
}

void runTransaction(SQLiteDatabase& db, const char* begin, bool firstRead,
                    const std::function<void(SQLiteDatabase&)>& body) {
    // Outside the try block: when BEGIN fails there is no transaction to roll back. A failing
    // COMMIT is inside it, since it can leave the transaction open.
    db.execute(begin);
    try {
        // A deferred transaction takes its snapshot at its first read; read
        // at once so the whole body sees one state of the database.
        if (firstRead) db.execute("SELECT 1 FROM sqlite_master LIMIT 1");
        body(db);
        db.execute("COMMIT");
    } catch (...) {
        rollbackQuietly(db);
        throw;
    }
}

}  // namespace

SQLitePool::SQLitePool(std::string path, Configuration configuration)
    : path_(std::move(path)), configuration_(std::move(configuration)) {
    if (!configuration_.readOnly) {
        // In the read-only case writer_ stays null, which is what withWriter() tests to refuse
        // writes.
        writer_ = openConnection(SQLiteDatabase::Mode::readWriteCreate);
        return;
    }
    // The first reader, so that a file that cannot be read fails here.
    returnReader(takeReader());
}

SQLitePool::~SQLitePool() = default;

std::unique_ptr<SQLiteDatabase> SQLitePool::openConnection(SQLiteDatabase::Mode mode) {
    auto db = std::make_unique<SQLiteDatabase>(path_, mode, configuration_.busyTimeout);
    if (configuration_.prepareDatabase) configuration_.prepareDatabase(*db);
    return db;
}

void SQLitePool::withWriter(const std::function<void(SQLiteDatabase&)>& body) {
    std::unique_lock lock(writerMutex_);
    // Checked before a ticket is drawn: a nested write would wait for a turn that comes only after
    // the outer one ends.
    if (writerOwner_ == std::this_thread::get_id()) {
        throw SQLiteError(SQLITE_MISUSE, "a write cannot start inside another write on the same thread");
    }
    if (!writer_) throw SQLiteError(SQLITE_READONLY, "the index is open for reading only");
    // Tickets fix the order: while 3 is served, callers holding 4 and 5 wait, and the release
    // raises servingTicket_ to 4, which lets only that caller through.
    const std::uint64_t ticket = nextTicket_++;
    writerTurn_.wait(lock, [&] { return servingTicket_ == ticket; });
    writerOwner_ = std::this_thread::get_id();
    lock.unlock();

    auto release = [&] {
        std::lock_guard relock(writerMutex_);
        writerOwner_ = {};
        ++servingTicket_;
        // Wakes all waiters, because a single wake-up could reach a thread whose ticket is not
        // next.
        writerTurn_.notify_all();
    };
    try {
        body(*writer_);
    } catch (...) {
        // Without this the turn would never pass on and every later write would wait forever.
        release();
        throw;
    }
    release();
}

void SQLitePool::writeImpl(const std::function<void(SQLiteDatabase&)>& body) {
    withWriter([&](SQLiteDatabase& db) { runTransaction(db, "BEGIN IMMEDIATE", false, body); });
}

void SQLitePool::durableWriteImpl(const std::function<void(SQLiteDatabase&)>& body) {
    withWriter([&](SQLiteDatabase& db) {
        // The level cannot change inside a transaction: it is set around it.
        auto level = db.prepare("PRAGMA synchronous");
        const long long previous = level.step() ? level.columnInt64(0) : 1;
        // Ends the query, which still stands on its row, before the level changes and the
        // transaction begins.
        level.reset();
        db.execute("PRAGMA synchronous = FULL");
        const std::string restore = "PRAGMA synchronous = " + std::to_string(previous);
        try {
            runTransaction(db, "BEGIN IMMEDIATE", false, body);
        } catch (...) {
            db.execute(restore.c_str());
            throw;
        }
        db.execute(restore.c_str());
    });
}

std::unique_ptr<SQLiteDatabase> SQLitePool::takeReader() {
    std::unique_lock lock(readersMutex_);
    readerAvailable_.wait(lock, [&] {
        // A limit below 1 counts as 1, so a read can always get a connection.
        return !idleReaders_.empty() || openReaders_ < std::max(1, configuration_.maximumReaderCount);
    });
    if (!idleReaders_.empty()) {
        auto reader = std::move(idleReaders_.back());
        idleReaders_.pop_back();
        return reader;
    }
    // Claims the place before unlocking, so threads arriving while the file is being opened count
    // this reader too. openReaders_ covers lent and idle readers alike.
    ++openReaders_;
    lock.unlock();
    try {
        return openConnection(configuration_.immutable ? SQLiteDatabase::Mode::readOnlyImmutable
                                                       : SQLiteDatabase::Mode::readOnly);
    } catch (...) {
        std::lock_guard relock(readersMutex_);
        --openReaders_;
        // The place is free again, so one waiting thread may try to open its own reader.
        readerAvailable_.notify_one();
        throw;
    }
}

void SQLitePool::returnReader(std::unique_ptr<SQLiteDatabase> reader) {
    std::lock_guard lock(readersMutex_);
    idleReaders_.push_back(std::move(reader));
    readerAvailable_.notify_one();
}

void SQLitePool::readImpl(const std::function<void(SQLiteDatabase&)>& body) {
    SQLiteReadCheck::run(*this);
    auto reader = takeReader();
    try {
        runTransaction(*reader, "BEGIN DEFERRED", true, body);
    } catch (...) {
        returnReader(std::move(reader));
        throw;
    }
    returnReader(std::move(reader));
}

}  // namespace velmora
