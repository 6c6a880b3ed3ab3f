/*
 * Runs walks for one index and decides where their records go. runScan streams them from the
 * engine through the annotator into a ScanBatchWriter, so a whole root is never held in memory by
 * the coordinator; collectSubtree gathers them in a vector instead, and rescanSubtree hands that
 * vector to the store in one call. Both kinds of walk share the same skip list, walker and
 * annotator, and the annotator may be null.
 */
#include "ScanEngine/ScanCoordinator.hpp"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanEngine/FileEnumerator.hpp"
#include "ScanEngine/ScanBatchWriter.hpp"
#include "ScanEngine/ScanEngine.hpp"

namespace velmora {

namespace {

// Used only when the constructor is given no list. It is read once, so later changes to the stored
// protection settings do not reach a coordinator that already exists.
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
    // The records are written on the writer's own thread while the walk goes on.
    ScanBatchWriter buffer(store_, scanId, batchSize_, onBatchFlushed_, onRowsWritten_);
    const ScanEngine engine(scanId, parallelism, walker_, skip_, progress);
    // When the walk throws, finish is not reached: the writer's destructor still commits the
    // batches already queued, while records in a partly filled batch are dropped.
    engine.scan(
        root, stopsOnCancel, std::move(stop),
        [&](const std::string& path, const std::error_code& error) {
            buffer.addFailure(ScanFailure::readFailure(path, error));
        },
        [&](const std::string& path, const std::vector<std::uint8_t>& identifier) {
            buffer.appendDuplicate(path, identifier);
        },
        [&](ScanRecord&& record) {
            // Annotated before the hand-over, because the batch counts bundle ids from the record
            // as it stands. In a parallel walk this runs on several threads at once.
            if (annotator_) annotator_->annotate(record);
            buffer.append(std::move(record));
        });
    return buffer.finish();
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
    // A skipped subtree gives an empty list, which rescanSubtree still passes on to
    // replaceSubtree.
    if (skip_.covers(result.canonicalPath)) return result;

    std::mutex lock;
    // The engine makes no record for the root of a walk, so it is made here, before any other can
    // be added. If the entry cannot be read, the walk is still tried without it.
    if (auto entry = FileEnumerator::readEntry(result.canonicalPath)) {
        auto record = ScanEngine::makeRecord(std::move(*entry), scanId);
        if (annotator_) annotator_->annotate(record);
        const bool isFile = !record.isDirectory;
        result.records.push_back(std::move(record));
        // A file (a trashed file put back, say) is its own whole subtree:
        // there is nothing below it to list.
        if (isFile) return result;
    }
    const ScanEngine engine(scanId, parallelism, walker_, skip_, progress);
    engine.scan(result.canonicalPath, stopsOnCancel, std::move(stop), {}, {}, [&](ScanRecord&& record) {
        if (annotator_) annotator_->annotate(record);
        // Parallel tasks share this vector; annotating stays outside the lock so that they do not
        // wait for each other's work.
        std::lock_guard guard(lock);
        result.records.push_back(std::move(record));
    });
    return result;
}

ScanResult ScanCoordinator::rescanSubtree(const std::string& scanId, const std::string& subtreeRoot,
                                          ScanParallelism parallelism, const ScanProgressHandler& progress) {
    // Collected in full before the index is touched, so a walk that throws leaves the stored
    // subtree as it was. This walk cannot be cancelled.
    auto subtree = collectSubtree(scanId, subtreeRoot, parallelism, false, {}, progress);
    ScanRecordStore::replaceSubtree(store_, scanId, subtree.canonicalPath, subtree.records);
    // The count includes the root's own record: a folder with three recorded entries below it
    // gives 4.
    return ScanResult{scanId, static_cast<long long>(subtree.records.size()), {}, 0};
}

}  // namespace velmora
