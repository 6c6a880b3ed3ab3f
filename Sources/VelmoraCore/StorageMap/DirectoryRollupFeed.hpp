// Builds a scan's folder-rollup tree from the records a walk writes, while it
// writes them, so that the tree is ready when the walk ends instead of being
// built from a pass over every row afterwards. The batches arrive as they are
// committed, in id order, and are added on a thread of the feed's own (the
// index writer only hands them over). The tree is stored only when it
// describes exactly the scan's rows; otherwise the caller builds it from the
// rows as before.
//
// add() is called from one thread at a time (the writer of each walk, one
// walk after another); store() once, after the last walk ended. A feed that
// is destroyed without store() stores nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ScanRecord.hpp"
#include "StorageMap/DirectoryRollupBuilder.hpp"

namespace velmora {

class DirectoryRollupFeed {
public:
    DirectoryRollupFeed();
    ~DirectoryRollupFeed();
    DirectoryRollupFeed(const DirectoryRollupFeed&) = delete;
    DirectoryRollupFeed& operator=(const DirectoryRollupFeed&) = delete;

    // One committed batch: its records and the row id of the first of them.
    // Waits while a few batches are still waiting to be added.
    void add(std::vector<ScanRecord>&& records, std::int64_t firstRowId);

    // Adds what is still waiting, then stores the tree as the scan's current
    // one when it holds `rows` rows and the scan's first and last row ids,
    // and the scan has no current tree yet; returns its key, or none when
    // the tree does not describe the scan's rows (nothing is then written).
    // Throws writeFailed.
    std::optional<std::int64_t> store(IndexStore& store, const std::string& scanId, long long rows);

private:
    struct Pending {
        std::vector<ScanRecord> records;
        std::int64_t firstRowId = 0;
    };

    void run();
    void addRows(const Pending& batch);
    void stop();

    std::mutex lock_;
    std::condition_variable queued_;
    std::condition_variable room_;
    std::deque<Pending> queue_;
    bool closing_ = false;
    DirectoryRollupBuilder builder_;  // the thread's until store() has waited for it
    std::jthread thread_;             // last: started once everything above exists
};

}  // namespace velmora
