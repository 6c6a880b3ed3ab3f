/*
 * Worker threads claim folders from a shared counter, read each one outside the lock and leave the
 * result or the exception in that folder's slot, where take() waits for it. The folder list, the
 * position map and the number of slots are fixed before the first thread starts, so the workers
 * use them without the lock; the mutex guards what the slots hold. Destruction sets the stop flag
 * and joins the threads.
 */
#include "ScanEngine/Incremental/FolderPrefetch.hpp"

#include <algorithm>

namespace velmora {

FolderPrefetch::Read FolderPrefetch::read(const std::string& folder, const ScanSkipList& skip,
                                          const Failure& failure, const Indexed& indexed) {
    Read read;
    read.listing =
        BulkFileEnumerator::listing(folder, skip, [&](const std::string& path, const std::error_code& error) {
            read.failures.push_back(failure(path, error));
        });
    if (read.listing.succeeded()) read.indexed = indexed(folder);
    return read;
}

FolderPrefetch::FolderPrefetch(std::vector<std::string> folders, ScanSkipList skip, Failure failure,
                               Indexed indexed, unsigned threads)
    : folders_(std::move(folders)),
      skip_(std::move(skip)),
      failure_(std::move(failure)),
      indexed_(std::move(indexed)) {
    if (threads < 2 || folders_.size() < 2) return;
    // A folder given twice is read once, at its first place.
    for (std::size_t i = 0; i < folders_.size(); ++i) positions_.try_emplace(folders_[i], i);
    slots_.resize(folders_.size());
    const auto count = std::min<std::size_t>(threads, folders_.size());
    threads_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

FolderPrefetch::~FolderPrefetch() {
    // The flag is looked at between folders, so a read already under way is finished before its
    // thread can be joined.
    stopping_ = true;
    for (auto& thread : threads_) thread.join();
}

void FolderPrefetch::work() {
    while (!stopping_) {
        const std::size_t i = next_++;
        if (i >= folders_.size()) return;
        const auto& folder = folders_[i];
        // Passes over the later place of a repeated folder: for {A, B, A} the map holds A at 0, so
        // index 2 is skipped and its slot stays undone, which take() never waits on.
        if (positions_.at(folder) != i) continue;
        Slot result;
        try {
            result.read = read(folder, skip_, failure_, indexed_);
        } catch (...) {
            result.error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            slots_[i].read = std::move(result.read);
            slots_[i].error = result.error;
            slots_[i].done = true;
        }
        ready_.notify_all();
    }
}

std::optional<FolderPrefetch::Read> FolderPrefetch::take(const std::string& folder) {
    const auto found = positions_.find(folder);
    if (found == positions_.end()) return std::nullopt;
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[found->second];
    if (slot.taken) return std::nullopt;
    ready_.wait(lock, [&] { return slot.done; });
    slot.taken = true;
    if (slot.error) std::rethrow_exception(slot.error);
    return std::move(slot.read);
}

}  // namespace velmora
