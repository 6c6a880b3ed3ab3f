#include "StorageMap/DirectoryRollupFeed.hpp"

#include <pthread.h>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Category.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace velmora {

namespace {

// Batches waiting at most; the writer that finds the queue full waits, so
// memory stays bounded when the tree falls behind the index.
constexpr std::size_t kQueueLength = 8;

}  // namespace

DirectoryRollupFeed::DirectoryRollupFeed() : thread_([this] { run(); }) {
    pthread_setname_np(thread_.native_handle(), "velmora.rollups");
}

DirectoryRollupFeed::~DirectoryRollupFeed() {
    stop();
}

void DirectoryRollupFeed::add(std::vector<ScanRecord>&& records, std::int64_t firstRowId) {
    {
        std::unique_lock guard(lock_);
        room_.wait(guard, [&] { return queue_.size() < kQueueLength; });
        queue_.push_back(Pending{std::move(records), firstRowId});
    }
    queued_.notify_one();
}

void DirectoryRollupFeed::run() {
    for (;;) {
        Pending batch;
        {
            std::unique_lock guard(lock_);
            queued_.wait(guard, [&] { return !queue_.empty() || closing_; });
            if (queue_.empty()) return;
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        room_.notify_one();
        addRows(batch);
    }
}

// The same fields, in the same order, as the build from the rows reads.
void DirectoryRollupFeed::addRows(const Pending& batch) {
    std::int64_t id = batch.firstRowId;
    for (const auto& record : batch.records) {
        const auto category =
            record.category ? std::optional<std::string_view>(*record.category) : std::nullopt;
        builder_.addRow(id++, std::string_view(record.path), record.allocSize, record.isDirectory,
                        Categories::slot(category));
    }
}

void DirectoryRollupFeed::stop() {
    {
        std::lock_guard guard(lock_);
        closing_ = true;
    }
    queued_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::optional<std::int64_t> DirectoryRollupFeed::store(IndexStore& store, const std::string& scanId,
                                                       long long rows) {
    stop();  // every batch handed in is added once the thread ends
    if (builder_.rowCount() < 1 || builder_.rowCount() != rows) return std::nullopt;
    return store.write([&](SQLiteDatabase& db) -> std::optional<std::int64_t> {
        const auto first = ScanSummaryStore::firstRowId(db, scanId);
        const auto last = ScanSummaryStore::lastRowId(db, scanId);
        if (first != builder_.firstRowId() || last != builder_.lastRowId()) return std::nullopt;
        if (currentTreeKey(db, scanId)) return std::nullopt;
        return storeDirectoryRollups(db, scanId, builder_);
    });
}

}  // namespace velmora
