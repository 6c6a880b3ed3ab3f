// Writes one walk's records and the extra names of its hard links to the
// index on a thread of its own, so that the store's one writer connection
// stays on one core with its pages in that core's caches while the walkers
// fill the next batches.
//
// Walkers hand in records (and extra names) from any thread. A full batch is
// made ready on the walker's thread (its stored date texts formatted, its
// bundle rows counted) and queued; the writer thread only runs the
// transaction. A queue of a few batches bounds memory: a walker that finds it
// full waits. Batches are written in the order they were queued; the rows of
// written batches are freed by the walkers, not by the writer. A batch that
// fails to write becomes one batchWrite failure and the walk goes on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>  // std::jthread
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanHardLinks.hpp"
#include "Model/ScanRecord.hpp"
#include "Platform/BackgroundCheckpointer.hpp"
#include "ScanEngine/ScanResult.hpp"

namespace velmora {

class ScanBatchWriter {
public:
    // Called on the writer thread after each batch of records is committed;
    // must not throw.
    using BatchFlushed = std::function<void(long long records)>;
    // Called on the writer thread with the records of each committed batch,
    // in the order they were written, and the row id of the first of them
    // (the others follow it one by one); takes the records. Must not throw.
    using RowsWritten = std::function<void(std::vector<ScanRecord>&& records, std::int64_t firstRowId)>;

    // Records go `batchSize` at a time, extra names 4 * `batchSize` at a time.
    ScanBatchWriter(IndexStore& store, std::string scanId, long long batchSize, BatchFlushed onBatchFlushed,
                    RowsWritten onRowsWritten = {});
    // Writes what was queued (not what is still pending) and stops the thread.
    ~ScanBatchWriter();
    ScanBatchWriter(const ScanBatchWriter&) = delete;
    ScanBatchWriter& operator=(const ScanBatchWriter&) = delete;

    void append(ScanRecord&& record);
    void appendDuplicate(const std::string& path, const std::vector<std::uint8_t>& identifier);
    void addFailure(ScanFailure failure);

    // Queues what is pending, waits until every queued batch is written and
    // returns the walk's totals. Call once, after the walkers have stopped.
    ScanResult finish();

private:
    struct Batch;

    void enqueue(std::unique_ptr<Batch> batch);
    void run();
    void commit(Batch& batch);
    void stopWriter();

    IndexStore& store_;
    const std::string scanId_;
    const long long batchSize_;
    const BatchFlushed onBatchFlushed_;
    const RowsWritten onRowsWritten_;

    std::mutex pendingLock_;  // the lists being filled and the failures
    std::vector<ScanRecord> pending_;
    std::vector<ScanHardLinks::Pair> duplicates_;
    std::vector<ScanFailure> failures_;

    std::mutex queueLock_;  // everything below
    std::condition_variable queued_;
    std::condition_variable room_;
    std::deque<std::unique_ptr<Batch>> queue_;
    std::vector<std::unique_ptr<Batch>> written_;  // freed by the next walker that queues
    bool closing_ = false;
    long long recordsWritten_ = 0;
    long long filesWritten_ = 0;
    long long bundleIdRecords_ = 0;

    // The WAL is copied into the database beside the writer, on a thread of
    // its own; the writer copies only what came during that thread's last pass.
    BackgroundCheckpointer checkpoints_;
    std::jthread writer_;  // last: started once everything above exists
};

}  // namespace velmora
