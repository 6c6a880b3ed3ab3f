// Connects the scan engine to the index: for one root of one scan it runs the
// engine, annotates each record, writes records `batchSize` at a time and the
// extra names of hard links 4 * `batchSize` at a time, and turns every
// unreadable entry and failed batch into a ScanFailure of the result.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ScanRecord.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/ScanParallelism.hpp"
#include "ScanEngine/ScanProgress.hpp"
#include "ScanEngine/ScanResult.hpp"
#include "ScanEngine/ScanWalker.hpp"

namespace velmora {

class ScanCoordinator {
public:
    using BatchFlushed = std::function<void(long long records)>;
    // The records of each batch once committed, and the row id of the first
    // (see ScanBatchWriter::RowsWritten).
    using RowsWritten = std::function<void(std::vector<ScanRecord>&& records, std::int64_t firstRowId)>;

    struct Subtree {
        std::string canonicalPath;
        std::vector<ScanRecord> records;  // the subtree root's own record first
    };

    // Without a skip list, the skipped paths of protection.json beside the
    // store's database are used (an unreadable file counts as none).
    ScanCoordinator(IndexStore& store, long long batchSize,
                    std::shared_ptr<const ScanRecordAnnotator> annotator, ScanWalker walker,
                    std::optional<ScanSkipList> skip, BatchFlushed onBatchFlushed = {});

    const ScanSkipList& skip() const { return skip_; }
    // Hands every committed batch of the walks that follow to `rows`.
    void setRowsWritten(RowsWritten rows) { onRowsWritten_ = std::move(rows); }

    // Walks one root into the index. Records already written stay when the
    // walk throws (a root that cannot be listed, or a cancellation).
    ScanResult runScan(const std::string& scanId, const std::string& root, ScanParallelism parallelism,
                       bool stopsOnCancel, std::stop_token stop = {},
                       const ScanProgressHandler& progress = {});

    // The records of one subtree, its root's record first; writes nothing.
    // A root that is a file gives its own record alone.
    Subtree collectSubtree(const std::string& scanId, const std::string& subtreeRoot,
                           ScanParallelism parallelism, bool stopsOnCancel, std::stop_token stop = {},
                           const ScanProgressHandler& progress = {});

    // Collects the subtree and replaces it in the index.
    ScanResult rescanSubtree(const std::string& scanId, const std::string& subtreeRoot,
                             ScanParallelism parallelism, const ScanProgressHandler& progress = {});

private:
    IndexStore& store_;
    long long batchSize_;
    BatchFlushed onBatchFlushed_;
    RowsWritten onRowsWritten_;
    std::shared_ptr<const ScanRecordAnnotator> annotator_;
    ScanWalker walker_;
    ScanSkipList skip_;
};

}  // namespace velmora
