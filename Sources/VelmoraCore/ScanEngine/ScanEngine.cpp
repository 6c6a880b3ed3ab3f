#include "ScanEngine/ScanEngine.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "Model/ScanRootPath.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/EntryAttributes.hpp"
#include "ScanEngine/HardLinkDeduper.hpp"
#include "ScanEngine/ParallelWalkQueue.hpp"

namespace velmora {

namespace {

constexpr long long kProgressEvery = 500;

struct TopLevelEntry {
    std::string path;
    bool isDirectory = false;
    // The root of another mount (or an automount trigger): recorded, never entered.
    bool isMountPoint = false;
};

std::string childPath(const std::string& root, const char* name) {
    return root == "/" ? "/" + std::string(name) : root + "/" + name;
}

// The root's direct children in directory order; a symbolic link to a folder
// is not a folder here, and a folder that is another mount's root is marked
// so that it is not entered. Throws when the root cannot be listed. The stop
// test is asked every few thousand entries; a stop ends the listing with the
// children read so far.
std::vector<TopLevelEntry> topLevelChildren(const std::string& root, const WalkStopTest& stop) {
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        if (fd >= 0) close(fd);
        throw std::system_error(error, std::generic_category(), "Cannot list " + root);
    }
    std::vector<TopLevelEntry> children;
    std::size_t sinceCheck = 0;
    for (;;) {
        if (++sinceCheck == BulkFileEnumerator::kStopCheckEvery) {
            sinceCheck = 0;
            if (stop && stop()) {
                errno = 0;
                break;
            }
        }
        // errno tells the end of the listing from a failure only when it is
        // cleared before each call (a failed statx below leaves it set).
        errno = 0;
        const dirent* ent = readdir(dir);
        if (ent == nullptr) break;
        const char* name = ent->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        struct statx st {};
        const bool readable = EntryAttributes::read(dirfd(dir), name, st) == 0;
        const bool isDirectory = readable && S_ISDIR(st.stx_mode);
        children.push_back({childPath(root, name), isDirectory, isDirectory && EntryAttributes::isMountPoint(st)});
    }
    const int error = errno;
    closedir(dir);
    if (error != 0) throw std::system_error(error, std::generic_category(), "Cannot list " + root);
    return children;
}

// The de-duplicator shared by the tasks of one parallel walk.
class SyncDeduper {
public:
    bool isDuplicate(const std::vector<std::uint8_t>& identifier, std::int64_t linkCount) {
        if (linkCount <= 1) return false;
        std::lock_guard guard(lock_);
        return inner_.isDuplicate(identifier, linkCount);
    }

private:
    HardLinkDeduper inner_;
    std::mutex lock_;
};

// The running totals of one parallel walk; reports are made under the lock,
// so they never overlap and only grow.
class SyncProgress {
public:
    explicit SyncProgress(const ScanProgressHandler& report) : report_(report) {}
    void add(long long files, std::int64_t bytes) {
        std::lock_guard guard(lock_);
        aggregate_.filesIndexed += files;
        aggregate_.bytesIndexed += bytes;
        if (report_) report_(aggregate_);
    }

private:
    const ScanProgressHandler& report_;
    ScanProgress aggregate_;
    std::mutex lock_;
};

}  // namespace

ScanEngine::ScanEngine(std::string scanId, ScanParallelism parallelism, ScanWalker walker, ScanSkipList skip,
                       ScanProgressHandler progress)
    : scanId_(std::move(scanId)),
      parallelism_(parallelism),
      walker_(walker),
      skip_(std::move(skip)),
      progress_(std::move(progress)) {}

ScanRecord ScanEngine::makeRecord(FileEnumeratorEntry&& entry, const std::string& scanId) {
    ScanRecord record;
    record.path = std::move(entry.path);
    record.fileResourceIdentifier = std::move(entry.fileResourceIdentifier);
    record.size = entry.size;
    record.allocSize = entry.allocSize;
    record.linkCount = entry.linkCount;
    record.mayShareBlocks = entry.mayShareBlocks;
    record.modifiedAt = entry.modifiedAt;
    record.addedAt = entry.addedAt;
    record.isDirectory = entry.isDirectory;
    record.isRegularFile = entry.isRegularFile;
    record.scanId = scanId;
    return record;
}

void ScanEngine::scan(const std::string& root, bool stopsOnCancel, std::stop_token stop,
                      const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
                      const RecordVisitor& visit) const {
    const std::string canonicalRoot = ScanRootPath::canonical(root);
    if (skip_.covers(root) || skip_.covers(canonicalRoot)) {
        if (progress_) progress_(ScanProgress{});
        return;
    }
    const WalkStopTest stopTest = [stopsOnCancel, stop] { return stopsOnCancel && stop.stop_requested(); };
    if (parallelism_.isSequential()) {
        walkSequential(canonicalRoot, stopTest, onFailure, onDuplicate, visit);
    } else {
        walkParallel(canonicalRoot, std::max(1, parallelism_.maxTasks), stopTest, onFailure, onDuplicate,
                     visit);
    }
    if (stopsOnCancel && stop.stop_requested()) throw CancellationError();
}

void ScanEngine::walkSequential(const std::string& root, const WalkStopTest& stop,
                                const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
                                const RecordVisitor& visit) const {
    HardLinkDeduper deduper;
    ScanProgress running;
    const auto walker = makeWalker(walker_, skip_);
    walker->enumerate(root, onFailure, stop, [&](FileEnumeratorEntry&& entry) {
        if (deduper.isDuplicate(entry.fileResourceIdentifier, entry.linkCount)) {
            if (onDuplicate) onDuplicate(entry.path, entry.fileResourceIdentifier);
            return;
        }
        const std::int64_t bytes = entry.allocSize;
        visit(makeRecord(std::move(entry), scanId_));
        running.filesIndexed += 1;
        running.bytesIndexed += bytes;
        if (running.filesIndexed % kProgressEvery == 0 && progress_) progress_(running);
    });
    if (progress_) progress_(running);
}

void ScanEngine::walkParallel(const std::string& root, int maxTasks, const WalkStopTest& stop,
                              const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
                              const RecordVisitor& visit) const {
    const auto children = topLevelChildren(root, stop);
    std::vector<const TopLevelEntry*> folders, files;
    for (const auto& child : children) {
        if (!child.isDirectory) {
            files.push_back(&child);
        } else if (!skip_.skips(child.path) && !skip_.skips(ScanRootPath::canonical(child.path))) {
            folders.push_back(&child);
        }
    }

    SyncDeduper deduper;
    SyncProgress progress(progress_);
    std::exception_ptr firstError;
    std::mutex errorLock;
    // One task per top-level folder would leave tasks idle under a root of
    // few folders: the tasks share every folder below the top level too.
    ParallelWalkQueue queue(folders.size(), static_cast<std::size_t>(maxTasks), stop);
    const WalkStopTest taskStop = [&] { return queue.failed() || stop(); };
    const WalkHandOff handOff = [&](const std::string& folder) { return queue.offer(folder); };

    auto step = [&](FileEnumeratorEntry&& entry) -> bool {
        if (deduper.isDuplicate(entry.fileResourceIdentifier, entry.linkCount)) {
            if (onDuplicate) onDuplicate(entry.path, entry.fileResourceIdentifier);
            return false;
        }
        visit(makeRecord(std::move(entry), scanId_));
        return true;
    };

    // The entries below one folder, counted: the whole of a top-level folder,
    // or the part below a folder that a task handed off.
    auto walkCounted = [&](const DirectoryWalking& walker, const std::string& folder, bool handedOff) {
        long long files = 0;
        std::int64_t bytes = 0;
        const WalkVisitor counted = [&](FileEnumeratorEntry&& entry) {
            const std::int64_t size = entry.allocSize;
            if (!step(std::move(entry))) return;
            files += 1;
            bytes += size;
            if (files % kProgressEvery == 0) {
                progress.add(files, bytes);
                files = 0;
                bytes = 0;
            }
        };
        if (handedOff) {
            walker.enumerateHandedOff(folder, onFailure, taskStop, counted, handOff);
        } else {
            walker.enumerateSharing(folder, onFailure, taskStop, counted, handOff);
        }
        progress.add(files, bytes);
    };

    // One top-level folder: its own record (not counted), then its walk. A
    // mount point is visited but never entered, as it is deeper in the tree.
    auto scanOneTopLevel = [&](const TopLevelEntry& folder, const DirectoryWalking& walker) {
        if (auto entry = walker.entry(folder.path, onFailure)) step(std::move(*entry));
        if (folder.isMountPoint) return;
        walkCounted(walker, folder.path, false);
    };

    auto worker = [&] {
        try {
            const auto walker = makeWalker(walker_, skip_);
            while (auto folder = queue.next()) {
                if (folder->topLevel) {
                    scanOneTopLevel(*folders[*folder->topLevel], *walker);
                } else {
                    walkCounted(*walker, folder->handedOff, true);
                }
            }
        } catch (...) {
            {
                std::lock_guard guard(errorLock);
                if (!firstError) firstError = std::current_exception();
            }
            queue.fail();
        }
    };
    if (!folders.empty()) {
        std::vector<std::jthread> tasks;
        try {
            for (int i = 0; i < maxTasks; ++i) tasks.emplace_back(worker);
        } catch (...) {
            // The tasks started wait for the missing ones: end them first.
            queue.fail();
            throw;
        }
    }
    if (firstError) std::rethrow_exception(firstError);

    // Top-level files, after every folder; processed even after a stop.
    const auto single = makeWalker(walker_, ScanSkipList::none());
    for (const auto* file : files) {
        if (auto entry = single->entry(file->path, onFailure)) step(std::move(*entry));
    }
    progress.add(0, 0);
}

}  // namespace velmora
