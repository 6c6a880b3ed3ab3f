/*
 * Gathers scan records and hard-link names from many threads into batches and commits them one at
 * a time on a single thread. append and appendDuplicate fill lists under pendingLock_ and pass
 * full ones to enqueue; run takes them off the queue under queueLock_ and hands them to commit,
 * which adds to the totals and calls the callbacks. finish queues the partly filled lists, joins
 * the thread and only then reads the totals, so it has to come after the last append.
 */
#include "ScanEngine/ScanBatchWriter.hpp"

#include <pthread.h>

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "IndexStore/ScanRecordBatch.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

// Batches queued at most; a walker that finds the queue full waits for the
// writer. Enough to keep the writer busy while walkers make the next ones.
constexpr std::size_t kQueueLength = 8;

}  // namespace

// One batch handed to the writer: records with their stored texts made, or
// extra hard-link names. Never moved once made (the texts refer to the records).
struct ScanBatchWriter::Batch {
    explicit Batch(std::vector<ScanRecord>&& rows) : records(std::move(rows)), ready(records) {
        for (const auto& r : records) {
            withBundle += r.bundleId.has_value() ? 1 : 0;
            files += ScanRecordStore::countsAsFile(r) ? 1 : 0;
        }
    }
    explicit Batch(std::vector<ScanHardLinks::Pair>&& pairs)
        : ofDuplicates(true), ready(records), duplicates(std::move(pairs)) {}

    const bool ofDuplicates = false;
    // Has to stay declared before `ready`, which is built from it: members are initialised in
    // declaration order.
    std::vector<ScanRecord> records;
    ScanRecordBatch ready;
    long long withBundle = 0;
    long long files = 0;  // the records that are files, as fileCount counts them
    std::vector<ScanHardLinks::Pair> duplicates;
};

// A batch size of 0 or less becomes 1, so every record is then a batch of its own; a negative size
// would turn into a huge count in the reserve casts.
ScanBatchWriter::ScanBatchWriter(IndexStore& store, std::string scanId, long long batchSize,
                                 BatchFlushed onBatchFlushed, RowsWritten onRowsWritten)
    : store_(store),
      scanId_(std::move(scanId)),
      batchSize_(std::max<long long>(1, batchSize)),
      onBatchFlushed_(std::move(onBatchFlushed)),
      onRowsWritten_(std::move(onRowsWritten)),
      checkpoints_(store.pool()),
      writer_([this] { run(); }) {
    pending_.reserve(static_cast<std::size_t>(batchSize_));
    // Named so that a profile tells the writer from the walkers.
    pthread_setname_np(writer_.native_handle(), "velmora.writer");
}

// The jthread's own join would not be enough: run waits for closing_, not for a stop token, and
// would sleep on an empty queue for good.
ScanBatchWriter::~ScanBatchWriter() {
    stopWriter();
}

void ScanBatchWriter::append(ScanRecord&& record) {
    std::vector<ScanRecord> full;
    {
        std::lock_guard guard(pendingLock_);
        pending_.push_back(std::move(record));
        if (static_cast<long long>(pending_.size()) < batchSize_) return;
        full.reserve(static_cast<std::size_t>(batchSize_));
        full.swap(pending_);  // `pending_` keeps a batch's worth of room
    }
    // Called with pendingLock_ released: enqueue may wait for room, and the writer needs that lock
    // in addFailure when a batch fails, so holding it here could leave each waiting for the other.
    enqueue(std::make_unique<Batch>(std::move(full)));
}

void ScanBatchWriter::appendDuplicate(const std::string& path, const std::vector<std::uint8_t>& identifier) {
    std::vector<ScanHardLinks::Pair> full;
    {
        std::lock_guard guard(pendingLock_);
        duplicates_.emplace_back(path, identifier);
        // With a batch size of 500, the call that adds the 2000th name takes the list.
        if (static_cast<long long>(duplicates_.size()) < 4 * batchSize_) return;
        full.swap(duplicates_);
    }
    enqueue(std::make_unique<Batch>(std::move(full)));
}

void ScanBatchWriter::addFailure(ScanFailure failure) {
    std::lock_guard guard(pendingLock_);
    failures_.push_back(std::move(failure));
}

void ScanBatchWriter::enqueue(std::unique_ptr<Batch> batch) {
    // Declared outside the locked block, so that the rows are freed after queueLock_ is released
    // and the writer has been woken.
    std::vector<std::unique_ptr<Batch>> spent;
    {
        std::unique_lock guard(queueLock_);
        room_.wait(guard, [&] { return queue_.size() < kQueueLength; });
        queue_.push_back(std::move(batch));
        spent.swap(written_);
    }
    queued_.notify_one();
    // `spent` frees the rows of written batches here, on the walker's thread.
}

void ScanBatchWriter::run() {
    for (;;) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock guard(queueLock_);
            queued_.wait(guard, [&] { return !queue_.empty() || closing_; });
            // The queue is empty here only once closing_ is set, so whatever was queued before the
            // close is still written.
            if (queue_.empty()) return;
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        room_.notify_one();
        commit(*batch);
        {
            std::lock_guard guard(queueLock_);
            written_.push_back(std::move(batch));
        }
    }
}

void ScanBatchWriter::commit(Batch& batch) {
    const bool records = !batch.ofDuplicates;
    const auto n = static_cast<long long>(records ? batch.records.size() : batch.duplicates.size());
    std::int64_t lastRowId = 0;
    // An exception that left this thread would end the process, so a failed write becomes a
    // ScanFailure instead. The callbacks further down run outside this try.
    try {
        if (records) {
            lastRowId = ScanRecordStore::write(store_, batch.ready);
        } else {
            ScanHardLinks::writeHardLinkDuplicates(store_, scanId_, batch.duplicates);
        }
    } catch (...) {
        const auto description = IndexStoreError::describe(std::current_exception());
        Logger::index().error(
            fmt::format("{} write failed: {}", records ? "batch" : "hard link batch", description));
        addFailure(ScanFailure{ScanFailure::Kind::batchWrite, n, description, std::nullopt, std::nullopt});
        return;
    }
    if (!records) return;
    {
        std::lock_guard guard(queueLock_);
        recordsWritten_ += n;
        filesWritten_ += batch.files;
        bundleIdRecords_ += batch.withBundle;
    }
    if (onBatchFlushed_) onBatchFlushed_(n);
    // The records are moved away last; n and the batch's counts were taken earlier. With a last
    // row id of 1500 and n = 500, the first id is 1001.
    if (onRowsWritten_ && n > 0) onRowsWritten_(std::move(batch.records), lastRowId - n + 1);
}

ScanResult ScanBatchWriter::finish() {
    std::vector<ScanRecord> records;
    std::vector<ScanHardLinks::Pair> duplicates;
    {
        std::lock_guard guard(pendingLock_);
        records.swap(pending_);
        duplicates.swap(duplicates_);
    }
    if (!records.empty()) enqueue(std::make_unique<Batch>(std::move(records)));
    if (!duplicates.empty()) enqueue(std::make_unique<Batch>(std::move(duplicates)));
    stopWriter();
    // No other place holds both locks at once, so this order cannot clash with another.
    std::lock_guard pending(pendingLock_);
    std::lock_guard queue(queueLock_);
    written_.clear();
    return ScanResult{scanId_, recordsWritten_, failures_, bundleIdRecords_, filesWritten_};
}

// Runs twice when finish is followed by the destructor; the second time the thread is no longer
// joinable and nothing is left to wait for.
void ScanBatchWriter::stopWriter() {
    {
        std::lock_guard guard(queueLock_);
        closing_ = true;
    }
    queued_.notify_one();
    if (writer_.joinable()) writer_.join();
}

}  // namespace velmora
