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
#include "Model/VisibleName.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/EntryAttributes.hpp"
#include "ScanEngine/HardLinkDeduper.hpp"
#include "ScanEngine/HardLinkOwners.hpp"
#include "ScanEngine/ParallelWalkQueue.hpp"
#include "ScanEngine/WalkPosition.hpp"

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
        throw std::system_error(error, std::generic_category(), "Cannot list " + VisibleName::of(root));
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
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "Cannot list " + VisibleName::of(root));
    return children;
}

// The de-duplicator of folders shared by the tasks of one parallel walk.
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

    SyncDeduper folderDeduper;  // a folder is met under two names only at a mount point
    HardLinkOwners owners;
    SyncProgress progress(progress_);
    std::exception_ptr firstError;
    std::mutex errorLock;
    // One task per top-level folder would leave tasks idle under a root of
    // few folders: the tasks share every folder below the top level too.
    ParallelWalkQueue queue(folders.size(), static_cast<std::size_t>(maxTasks), stop);
    const WalkStopTest taskStop = [&] { return queue.failed() || stop(); };

    // Progress counts the records made below the top-level folders.
    struct Counted {
        long long files = 0;
        std::int64_t bytes = 0;
    };
    auto record = [&](FileEnumeratorEntry&& entry, std::size_t depth, Counted& counted) {
        const std::int64_t size = entry.allocSize;
        visit(makeRecord(std::move(entry), scanId_));
        if (depth < 2) return;
        counted.files += 1;
        counted.bytes += size;
    };
    auto settle = [&](HardLinkOwners::Settled&& file, Counted& counted) {
        if (onDuplicate) {
            for (const auto& name : file.extraNames) onDuplicate(name, file.identifier);
        }
        if (file.owner) record(std::move(*file.owner), file.position.size(), counted);
    };
    // A file with several names waits for the name a one-task walk meets
    // first, so that which task meets which name first never decides.
    auto step = [&](FileEnumeratorEntry&& entry, const WalkPosition::Steps& position, Counted& counted) {
        if (HardLinkOwners::takes(entry)) {
            if (auto file = owners.add(std::move(entry), position)) settle(std::move(*file), counted);
            return;
        }
        if (folderDeduper.isDuplicate(entry.fileResourceIdentifier, entry.linkCount)) {
            if (onDuplicate) onDuplicate(entry.path, entry.fileResourceIdentifier);
            return;
        }
        record(std::move(entry), position.size(), counted);
    };

    // The entries below one folder, at its walk position: the whole of a
    // top-level folder, or the part below a folder that a task handed off.
    auto walkBelow = [&](const DirectoryWalking& walker, const std::string& folder,
                         WalkPosition::Steps folderPosition, bool handedOff) {
        WalkPosition position(std::move(folderPosition));
        Counted counted;
        const WalkVisitor visitor = [&](FileEnumeratorEntry&& entry) {
            position.advance(entry.path);
            step(std::move(entry), position.steps(), counted);
            if (counted.files == kProgressEvery) {  // at most one record per entry
                progress.add(counted.files, counted.bytes);
                counted = Counted{};
            }
        };
        // A folder is offered right after its own entry is visited: its
        // position is the walk's last.
        const WalkHandOff handOff = [&](const std::string& offered) {
            return queue.offer(offered, position.steps());
        };
        if (handedOff) {
            walker.enumerateHandedOff(folder, onFailure, taskStop, visitor, handOff);
        } else {
            walker.enumerateSharing(folder, onFailure, taskStop, visitor, handOff);
        }
        progress.add(counted.files, counted.bytes);
    };

    // One top-level folder: its own record (not counted), then its walk. A
    // mount point is visited but never entered, as it is deeper in the tree.
    auto scanOneTopLevel = [&](std::size_t index, const DirectoryWalking& walker) {
        const TopLevelEntry& folder = *folders[index];
        const WalkPosition::Steps position{static_cast<std::uint32_t>(index)};
        Counted notCounted;
        if (auto entry = walker.entry(folder.path, onFailure)) step(std::move(*entry), position, notCounted);
        if (folder.isMountPoint) return;
        walkBelow(walker, folder.path, position, false);
    };

    // The files held back for their other names, once no task walks.
    auto settleRest = [&](Counted& counted) {
        for (auto& file : owners.rest()) settle(std::move(file), counted);
    };

    auto worker = [&] {
        try {
            const auto walker = makeWalker(walker_, skip_);
            while (auto folder = queue.next()) {
                if (folder->topLevel) {
                    scanOneTopLevel(*folder->topLevel, *walker);
                } else {
                    walkBelow(*walker, folder->handedOff, std::move(folder->position), true);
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
    if (firstError) {
        // The names met before the failure are recorded as they would have
        // been without holding any back; the first failure is what is thrown.
        try {
            Counted counted;
            settleRest(counted);
        } catch (...) {
        }
        std::rethrow_exception(firstError);
    }

    // Top-level files, after every folder; processed even after a stop.
    const auto single = makeWalker(walker_, ScanSkipList::none());
    // A top-level name may settle a file whose owner is below a folder.
    Counted last;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const WalkPosition::Steps position{static_cast<std::uint32_t>(folders.size() + i)};
        if (auto entry = single->entry(files[i]->path, onFailure)) step(std::move(*entry), position, last);
    }
    settleRest(last);
    progress.add(last.files, last.bytes);
}

}  // namespace velmora
