// A pool of connections to one database file: one writer and up to
// `maximumReaderCount` readers, opened on demand. Every write runs in one
// BEGIN IMMEDIATE transaction on the writer, in the order the writes were
// submitted; every read runs in one transaction on a reader and sees one
// snapshot (WAL mode lets reads run while a write is in progress).
//
//   pool.read([&](SQLiteDatabase& db) {
//       auto st = db.prepare("SELECT path FROM scan_records WHERE scanId = ?");
//       st.bind(1, scanId);
//       while (st.step()) paths.push_back(st.columnText(0));
//   });
//
// An exception thrown by the callback rolls the transaction back and is
// rethrown unchanged; so is any SQLiteError of the transaction itself.
// Starting a write inside a write on the same thread throws SQLiteError
// (it would wait for itself); a read inside a write sees the last commit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

class SQLitePool {
public:
    struct Configuration {
        // How long a statement waits for a lock held by another connection.
        std::chrono::milliseconds busyTimeout{10'000};
        // Readers opened at most at the same time.
        int maximumReaderCount = 5;
        // Runs on every new connection (the writer and each reader) before it
        // is used; an exception stops the connection from opening.
        std::function<void(SQLiteDatabase&)> prepareDatabase;
        // Readers only, for a file that may not be written (a read-only
        // folder, a full disk): no writer is opened and every write fails.
        bool readOnly = false;
        // With readOnly: the file is read as unchangeable, without the
        // shared-memory file WAL readers need (for a folder where it cannot
        // be made). Only for a file no other process writes.
        bool immutable = false;
    };

    // Opens the writer connection at once (creating the file when missing),
    // or with readOnly one reader. Throws SQLiteError, or what
    // prepareDatabase throws.
    SQLitePool(std::string path, Configuration configuration);
    ~SQLitePool();
    SQLitePool(const SQLitePool&) = delete;
    SQLitePool& operator=(const SQLitePool&) = delete;

    const std::string& path() const { return path_; }

    template <class F>
    auto write(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        return transact(body, [this](const std::function<void(SQLiteDatabase&)>& fn) { writeImpl(fn); });
    }

    // A write whose commit is synced to the disk before this returns
    // (synchronous FULL for its transaction; the writer's own setting after).
    template <class F>
    auto writeDurably(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        return transact(body,
                        [this](const std::function<void(SQLiteDatabase&)>& fn) { durableWriteImpl(fn); });
    }

    template <class F>
    auto read(F&& body) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        return transact(body, [this](const std::function<void(SQLiteDatabase&)>& fn) { readImpl(fn); });
    }

    // Runs the body on the writer without opening a transaction (for work
    // that manages its own transactions). Serialised with every write.
    void withWriter(const std::function<void(SQLiteDatabase&)>& body);

private:
    template <class F, class Runner>
    static auto transact(F& body, Runner&& runner) -> std::invoke_result_t<F&, SQLiteDatabase&> {
        using Result = std::invoke_result_t<F&, SQLiteDatabase&>;
        if constexpr (std::is_void_v<Result>) {
            runner([&](SQLiteDatabase& db) { body(db); });
        } else {
            std::optional<Result> result;
            runner([&](SQLiteDatabase& db) { result.emplace(body(db)); });
            return std::move(*result);
        }
    }

    void writeImpl(const std::function<void(SQLiteDatabase&)>& body);
    void durableWriteImpl(const std::function<void(SQLiteDatabase&)>& body);
    void readImpl(const std::function<void(SQLiteDatabase&)>& body);
    std::unique_ptr<SQLiteDatabase> openConnection(SQLiteDatabase::Mode mode);
    std::unique_ptr<SQLiteDatabase> takeReader();
    void returnReader(std::unique_ptr<SQLiteDatabase> reader);

    std::string path_;
    Configuration configuration_;

    // The writer is handed out in ticket order, so writes run first come,
    // first served.
    std::unique_ptr<SQLiteDatabase> writer_;
    std::mutex writerMutex_;
    std::condition_variable writerTurn_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t servingTicket_ = 0;
    std::thread::id writerOwner_;

    std::mutex readersMutex_;
    std::condition_variable readerAvailable_;
    std::vector<std::unique_ptr<SQLiteDatabase>> idleReaders_;
    int openReaders_ = 0;
};

}  // namespace velmora
