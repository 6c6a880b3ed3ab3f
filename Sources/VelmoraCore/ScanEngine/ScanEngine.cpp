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
    std::atomic<bool> groupFailed{false};
    std::exception_ptr firstError;
    std::mutex windowLock;
    std::size_t nextFolder = std::min<std::size_t>(static_cast<std::size_t>(maxTasks), folders.size());
    const WalkStopTest taskStop = [&] { return groupFailed.load(std::memory_order_relaxed) || stop(); };

    auto step = [&](FileEnumeratorEntry&& entry) -> bool {
        if (deduper.isDuplicate(entry.fileResourceIdentifier, entry.linkCount)) {
            if (onDuplicate) onDuplicate(entry.path, entry.fileResourceIdentifier);
            return false;
        }
        visit(makeRecord(std::move(entry), scanId_));
        return true;
    };

    // One top-level folder: its own record (not counted), then its walk. A
    // mount point is visited but never entered, as it is deeper in the tree.
    auto scanOneTopLevel = [&](const TopLevelEntry& folder) {
        const auto walker = makeWalker(walker_, skip_);
        if (auto entry = walker->entry(folder.path, onFailure)) step(std::move(*entry));
        if (folder.isMountPoint) return;
        long long files = 0;
        std::int64_t bytes = 0;
        walker->enumerate(folder.path, onFailure, taskStop, [&](FileEnumeratorEntry&& entry) {
            const std::int64_t size = entry.allocSize;
            if (!step(std::move(entry))) return;
            files += 1;
            bytes += size;
            if (files % kProgressEvery == 0) {
                progress.add(files, bytes);
                files = 0;
                bytes = 0;
            }
        });
        progress.add(files, bytes);
    };

    auto worker = [&](std::size_t index) {
        for (;;) {
            try {
                scanOneTopLevel(*folders[index]);
            } catch (...) {
                std::lock_guard guard(windowLock);
                if (!firstError) firstError = std::current_exception();
                groupFailed = true;
                return;
            }
            std::lock_guard guard(windowLock);
            if (groupFailed || stop() || nextFolder >= folders.size()) return;
            index = nextFolder++;
        }
    };
    {
        std::vector<std::jthread> tasks;
        const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(maxTasks), folders.size());
        for (std::size_t i = 0; i < first; ++i) tasks.emplace_back(worker, i);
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
