// Reads folders a few at a time on threads of its own, ahead of a caller that
// takes them one by one: each folder's listing (with the failures met while
// listing it) and, when it could be listed, what `indexed` gives for it. The
// caller takes a folder's read at most once; a folder it never takes was read
// in vain and is dropped. An exception thrown while reading a folder is thrown
// again by take(). Reading stops, and the threads end, when the object goes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Model/ScanFailure.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"

namespace velmora {

class FolderPrefetch {
public:
    struct Read {
        BulkFileEnumerator::Listing listing;
        std::vector<ScanFailure> failures;
        std::vector<IncrementalScanStore::ChildRow> indexed;  // only when listed
    };
    using Failure = std::function<ScanFailure(const std::string& path, const std::error_code& error)>;
    using Indexed = std::function<std::vector<IncrementalScanStore::ChildRow>(const std::string& folder)>;

    // Lists a folder now, on the caller's thread.
    static Read read(const std::string& folder, const ScanSkipList& skip, const Failure& failure,
                     const Indexed& indexed);

    // With fewer than two threads or folders nothing is read ahead.
    FolderPrefetch(std::vector<std::string> folders, ScanSkipList skip, Failure failure, Indexed indexed,
                   unsigned threads);
    ~FolderPrefetch();
    FolderPrefetch(const FolderPrefetch&) = delete;
    FolderPrefetch& operator=(const FolderPrefetch&) = delete;

    // The read of a folder given at construction, waiting for it; none when
    // it was not given, not read ahead or already taken.
    std::optional<Read> take(const std::string& folder);

private:
    struct Slot {
        bool done = false;
        bool taken = false;
        std::optional<Read> read;
        std::exception_ptr error;
    };

    void work();

    const std::vector<std::string> folders_;
    const ScanSkipList skip_;
    const Failure failure_;
    const Indexed indexed_;
    std::map<std::string, std::size_t> positions_;
    std::vector<Slot> slots_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::thread> threads_;
};

}  // namespace velmora
