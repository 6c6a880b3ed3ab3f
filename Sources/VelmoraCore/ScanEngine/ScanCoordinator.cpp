#include "ScanEngine/ScanCoordinator.hpp"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "IndexStore/ScanHardLinks.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/Logger.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanEngine/FileEnumerator.hpp"
#include "ScanEngine/ScanEngine.hpp"

namespace velmora {

namespace {

std::string describe(const std::exception_ptr& error) {
    return IndexStoreError::describe(error);
}

// The records and hard links of one runScan waiting to be written. The lock
// guards only the lists and counters; writes run outside it, on the thread
// that filled the batch.
class BatchBuffer {
public:
    BatchBuffer(IndexStore& store, long long batchSize, const ScanCoordinator::BatchFlushed& onBatchFlushed,
                std::string scanIdForDuplicates)
        : store_(store),
          batchSize_(std::max<long long>(1, batchSize)),
          onBatchFlushed_(onBatchFlushed),
          scanIdForDuplicates_(std::move(scanIdForDuplicates)) {
        pending_.reserve(static_cast<std::size_t>(batchSize_));
    }

    void append(ScanRecord&& record) {
        std::vector<ScanRecord> batch;
        {
            std::lock_guard guard(lock_);
            pending_.push_back(std::move(record));
            if (static_cast<long long>(pending_.size()) < batchSize_) return;
            batch.reserve(static_cast<std::size_t>(batchSize_));
            batch.swap(pending_);  // `pending_` keeps a batch's worth of room
        }
        commit(batch);
    }

    void appendDuplicate(const std::string& path, const std::vector<std::uint8_t>& identifier) {
        std::vector<ScanHardLinks::Pair> batch;
        {
            std::lock_guard guard(lock_);
            duplicates_.emplace_back(path, identifier);
            if (static_cast<long long>(duplicates_.size()) < 4 * batchSize_) return;
            batch.swap(duplicates_);
        }
        commitDuplicates(batch);
    }

    void addFailure(ScanFailure failure) {
        std::lock_guard guard(lock_);
        failures_.push_back(std::move(failure));
    }

    void flush() {
        std::vector<ScanRecord> batch;
        {
            std::lock_guard guard(lock_);
            batch.swap(pending_);
        }
        if (!batch.empty()) commit(batch);
    }

    void flushDuplicates() {
        std::vector<ScanHardLinks::Pair> batch;
        {
            std::lock_guard guard(lock_);
            batch.swap(duplicates_);
        }
        if (!batch.empty()) commitDuplicates(batch);
    }

    ScanResult result(const std::string& scanId) {
        std::lock_guard guard(lock_);
        return ScanResult{scanId, recordsWritten_, failures_, bundleIdRecords_};
    }

private:
    void commit(const std::vector<ScanRecord>& batch) {
        const auto n = static_cast<long long>(batch.size());
        try {
            ScanRecordStore::write(store_, batch);
        } catch (...) {
            const auto description = describe(std::current_exception());
            Logger::index().error(fmt::format("batch write failed: {}", description));
            addFailure(
                ScanFailure{ScanFailure::Kind::batchWrite, n, description, std::nullopt, std::nullopt});
            return;
        }
        long long withBundle = 0;
        for (const auto& r : batch) withBundle += r.bundleId.has_value() ? 1 : 0;
        {
            std::lock_guard guard(lock_);
            recordsWritten_ += n;
            bundleIdRecords_ += withBundle;
        }
        if (onBatchFlushed_) onBatchFlushed_(n);
    }

    void commitDuplicates(const std::vector<ScanHardLinks::Pair>& batch) {
        if (batch.empty()) return;
        try {
            ScanHardLinks::writeHardLinkDuplicates(store_, scanIdForDuplicates_, batch);
        } catch (...) {
            const auto description = describe(std::current_exception());
            Logger::index().error(fmt::format("hard link batch write failed: {}", description));
            addFailure(ScanFailure{ScanFailure::Kind::batchWrite, static_cast<long long>(batch.size()),
                                   description, std::nullopt, std::nullopt});
        }
    }

    IndexStore& store_;
    const long long batchSize_;
    const ScanCoordinator::BatchFlushed& onBatchFlushed_;
    const std::string scanIdForDuplicates_;

    std::mutex lock_;
    std::vector<ScanRecord> pending_;
    long long recordsWritten_ = 0;
    long long bundleIdRecords_ = 0;
    std::vector<ScanFailure> failures_;
    std::vector<ScanHardLinks::Pair> duplicates_;
};

ScanSkipList defaultSkipList(const IndexStore& store) {
    return ProtectionStore::forDatabase(store.databasePath()).loadForScanning().scanSkipList();
}

}  // namespace

ScanCoordinator::ScanCoordinator(IndexStore& store, long long batchSize,
                                 std::shared_ptr<const ScanRecordAnnotator> annotator, ScanWalker walker,
                                 std::optional<ScanSkipList> skip, BatchFlushed onBatchFlushed)
    : store_(store),
      batchSize_(batchSize),
      onBatchFlushed_(std::move(onBatchFlushed)),
      annotator_(std::move(annotator)),
      walker_(walker),
      skip_(skip ? std::move(*skip) : defaultSkipList(store)) {}

ScanResult ScanCoordinator::runScan(const std::string& scanId, const std::string& root,
                                    ScanParallelism parallelism, bool stopsOnCancel, std::stop_token stop,
                                    const ScanProgressHandler& progress) {
    BatchBuffer buffer(store_, batchSize_, onBatchFlushed_, scanId);
    const ScanEngine engine(scanId, parallelism, walker_, skip_, progress);
    engine.scan(
        root, stopsOnCancel, std::move(stop),
        [&](const std::string& path, const std::error_code& error) {
            buffer.addFailure(ScanFailure::readFailure(path, error));
        },
        [&](const std::string& path, const std::vector<std::uint8_t>& identifier) {
            buffer.appendDuplicate(path, identifier);
        },
        [&](ScanRecord&& record) {
            if (annotator_) annotator_->annotate(record);
            buffer.append(std::move(record));
        });
    buffer.flush();
    buffer.flushDuplicates();
    return buffer.result(scanId);
}

ScanCoordinator::Subtree ScanCoordinator::collectSubtree(const std::string& scanId,
                                                         const std::string& subtreeRoot,
                                                         ScanParallelism parallelism, bool stopsOnCancel,
                                                         std::stop_token stop,
                                                         const ScanProgressHandler& progress) {
    Subtree result;
    {
        std::unique_ptr<char, decltype(&std::free)> real(realpath(subtreeRoot.c_str(), nullptr), &std::free);
        result.canonicalPath = real ? std::string(real.get()) : subtreeRoot;
    }
    if (skip_.covers(result.canonicalPath)) return result;

    std::mutex lock;
    if (auto entry = FileEnumerator::readEntry(result.canonicalPath)) {
        auto record = ScanEngine::makeRecord(std::move(*entry), scanId);
        if (annotator_) annotator_->annotate(record);
        result.records.push_back(std::move(record));
    }
    const ScanEngine engine(scanId, parallelism, walker_, skip_, progress);
    engine.scan(result.canonicalPath, stopsOnCancel, std::move(stop), {}, {}, [&](ScanRecord&& record) {
        if (annotator_) annotator_->annotate(record);
        std::lock_guard guard(lock);
        result.records.push_back(std::move(record));
    });
    return result;
}

ScanResult ScanCoordinator::rescanSubtree(const std::string& scanId, const std::string& subtreeRoot,
                                          ScanParallelism parallelism, const ScanProgressHandler& progress) {
    auto subtree = collectSubtree(scanId, subtreeRoot, parallelism, false, {}, progress);
    ScanRecordStore::replaceSubtree(store_, scanId, subtree.canonicalPath, subtree.records);
    return ScanResult{scanId, static_cast<long long>(subtree.records.size()), {}, 0};
}

}  // namespace velmora
