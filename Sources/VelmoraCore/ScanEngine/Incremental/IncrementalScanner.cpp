// g++ 12 at -O3 reports an overread in the standard ordering of byte vectors
// (the identifier sets below); the sizes it compares are exact, and the
// warning is raised inside the library header, out of reach of a narrower
// pragma.
#pragma GCC diagnostic ignored "-Wstringop-overread"

#include "ScanEngine/Incremental/IncrementalScanner.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/PathWithin.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/EntryAttributes.hpp"
#include "ScanEngine/FileEnumerator.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"
#include "ScanEngine/ScanEngine.hpp"

namespace velmora {

namespace {

constexpr long long kCopyChunk = 100'000;
constexpr long long kRelistReportEvery = 64;
constexpr long long kWalkReportEvery = 2000;
constexpr long long kWalkLimitCheckEvery = 4096;

std::optional<FileEnumeratorEntry> ownEntry(const std::string& path) {
    return FileEnumerator::readEntry(path, [](const std::string&, const std::error_code&) {});
}

// A child folder whose identity did not change is trusted when it can still
// be opened and searched.
bool opensAndSearches(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return ::access(path.c_str(), R_OK | X_OK) == 0;
}

// Clears the progress sink and ends the reading ahead on every way out of a
// preparation.
struct ProgressGuard {
    IncrementalScanner::Progress& sink;
    std::unique_ptr<FolderPrefetch>& prefetch;
    ~ProgressGuard() {
        sink = nullptr;
        prefetch.reset();
    }
};

}  // namespace

IncrementalScanner::IncrementalScanner(IndexStore& store, std::string baseScanId, std::string newScanId,
                                       std::vector<std::string> roots, ScanWalker walker,
                                       std::shared_ptr<const ScanRecordAnnotator> annotator, Limits limits,
                                       ScanSkipList skip, WalkOrder order, bool stopsOnCancel,
                                       std::stop_token stop)
    : store_(store),
      baseScanId_(std::move(baseScanId)),
      newScanId_(std::move(newScanId)),
      roots_(std::move(roots)),
      walker_(walker),
      annotator_(std::move(annotator)),
      limits_(limits),
      skip_(std::move(skip)),
      order_(std::move(order)),
      stopsOnCancel_(stopsOnCancel),
      stop_(std::move(stop)) {}

IncrementalScanner::~IncrementalScanner() {
    dropTree(takeTreeCopy());
}

std::optional<CarriedScanCaches::TreeCopy> IncrementalScanner::takeTreeCopy() {
    if (!treeCopy_.valid()) return std::nullopt;
    try {
        return treeCopy_.get();
    } catch (...) {
        // A tree that could not be copied ahead is copied by the patch.
        return std::nullopt;
    }
}

void IncrementalScanner::dropTree(const std::optional<CarriedScanCaches::TreeCopy>& copy) {
    if (!copy) return;
    try {
        store_.pool().write([&](SQLiteDatabase& db) { CarriedScanCaches::dropTree(db, *copy); });
    } catch (...) {
        // Left stale, it goes with the next rebuild of any folder tree.
    }
}

bool IncrementalScanner::isMountPoint(const std::string& path) {
    if (path == "/") return false;
    struct statx st {};
    if (EntryAttributes::read(AT_FDCWD, path.c_str(), st) != 0) return false;
    return EntryAttributes::isMountPoint(st);
}

ScanFailure IncrementalScanner::failure(const std::string& path, const std::error_code& error) {
    return ScanFailure::readFailure(path, error);
}

bool IncrementalScanner::isRoot(const std::string& path) const {
    return std::find(roots_.begin(), roots_.end(), path) != roots_.end();
}

bool IncrementalScanner::withinSomeRoot(const std::string& path) const {
    return std::any_of(roots_.begin(), roots_.end(),
                       [&](const std::string& root) { return PathWithin::atOrInside(path, root); });
}

void IncrementalScanner::checkCancelled() const {
    if (stop_.stop_requested()) throw CancellationError();
}

void IncrementalScanner::checkRowLimit() const {
    if (static_cast<long long>(upserts_.size()) > limits_.maxRows) {
        throw Fallback(IncrementalFallback::tooManyRows(limits_.maxRows));
    }
}

void IncrementalScanner::storeRecord(FileEnumeratorEntry entry) {
    std::string path = entry.path;
    ScanRecord record = ScanEngine::makeRecord(std::move(entry), newScanId_);
    if (annotator_) annotator_->annotate(record);
    upserts_.insert_or_assign(std::move(path), std::move(record));
}

IncrementalScanner::Patch IncrementalScanner::prepare(const std::vector<std::string>& rewalk,
                                                      const std::vector<std::string>& relist,
                                                      const Progress& progress) {
    reportProgress_ = progress;
    ProgressGuard guard{reportProgress_, prefetch_};

    // The writer is idle while folders are read: the base's folder tree is
    // copied for the new scan meanwhile.
    dropTree(takeTreeCopy());
    if (limits_.folderReaders > 1) {
        treeCopy_ = std::async(std::launch::async, [this] {
            return store_.pool().write([&](SQLiteDatabase& db) {
                ScanRecordStore::checkNotAbandoned(store_, newScanId_);
                return CarriedScanCaches::copyTree(db, baseScanId_, newScanId_);
            });
        });
    }
    try {
        return readChanges(rewalk, relist);
    } catch (...) {
        dropTree(takeTreeCopy());
        throw;
    }
}

IncrementalScanner::Patch IncrementalScanner::readChanges(const std::vector<std::string>& rewalk,
                                                          const std::vector<std::string>& relist) {
    std::vector<std::string> work;
    for (const auto& folder : relist) {
        if (!skip_.covers(folder)) work.push_back(folder);
    }
    // The folders to relist are listed, and their indexed children read,
    // ahead on threads of their own while the subtrees are walked and each
    // folder is compared in turn.
    prefetch_ = std::make_unique<FolderPrefetch>(
        work, skip_, &IncrementalScanner::failure,
        [this](const std::string& folder) {
            return IncrementalScanStore::childEntries(store_, baseScanId_, folder);
        },
        limits_.folderReaders);
    for (const auto& path : rewalk) {
        if (skip_.covers(path)) continue;
        checkCancelled();
        if (auto folder = readSubtree(path)) work.push_back(std::move(*folder));
        report();
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        checkCancelled();
        const std::string folder = work[i];
        if (auto more = relistFolder(folder); more && !processed_.contains(*more)) {
            work.push_back(std::move(*more));
        }
        if ((static_cast<long long>(i) + 1) % kRelistReportEvery == 0) report();
    }
    report();

    resolveHardLinks();
    if (!gone_.empty()) {
        std::erase_if(upserts_, [&](const auto& item) {
            return IncrementalChanges::isInsideAny(item.first, gone_, true);
        });
    }
    return assemble();
}

IncrementalScanner::Patch IncrementalScanner::assemble() {
    Patch patch;
    patch.subtrees = IncrementalChanges::outermost(subtreeDeletes_);
    const std::set<std::string> subtrees(patch.subtrees.begin(), patch.subtrees.end());
    std::set<std::string> paths = exactDeletes_;
    for (const auto& item : upserts_) paths.insert(item.first);
    for (const auto& path : paths) {
        if (!IncrementalChanges::isInsideAny(path, subtrees, false)) patch.paths.push_back(path);
    }
    patch.records.reserve(upserts_.size());
    for (auto& item : upserts_) patch.records.push_back(std::move(item.second));
    std::set<std::string> linkPaths = linkDeletes_;
    for (const auto& [path, identifier] : newLinks_) {
        linkPaths.insert(path);
        if (!IncrementalChanges::isInsideAny(path, gone_, true)) patch.links.emplace_back(path, identifier);
    }
    patch.linkPaths.assign(linkPaths.begin(), linkPaths.end());
    patch.childRows = std::move(childRows_);
    childRows_.clear();
    patch.foldersRead = foldersRead_;
    patch.failures = failures_;
    return patch;
}

std::optional<std::string> IncrementalScanner::readSubtree(const std::string& path) {
    if (IncrementalChanges::isInsideAny(path, rewalked_, true)) return std::nullopt;
    auto entry = ownEntry(path);
    if (!entry) {
        const std::string parent = IncrementalChanges::parent(path);
        if (withinSomeRoot(parent)) return parent;
        throw Fallback(IncrementalFallback::of(IncrementalFallback::Kind::rootMissing));
    }
    const bool folder = entry->isDirectory;
    if (!isRoot(path)) storeRecord(std::move(*entry));
    if (folder && !isMountPoint(path)) {
        walkBelow(path);
    } else {
        dropBelow(path);
    }
    return std::nullopt;
}

std::optional<std::string> IncrementalScanner::relistFolder(const std::string& folder) {
    if (!processed_.insert(folder).second) return std::nullopt;
    if (skip_.covers(folder) || IncrementalChanges::isInsideAny(folder, rewalked_, true) ||
        IncrementalChanges::isInsideAny(folder, gone_, true)) {
        return std::nullopt;
    }
    const bool root = isRoot(folder);

    auto read = prefetch_ ? prefetch_->take(folder) : std::nullopt;
    if (!read) {
        read =
            FolderPrefetch::read(folder, skip_, &IncrementalScanner::failure, [this](const std::string& f) {
                return IncrementalScanStore::childEntries(store_, baseScanId_, f);
            });
    }
    auto& listing = read->listing;
    const auto& found = read->failures;
    if (!listing.succeeded()) {
        const int error = listing.errorCode;
        if (error == ENOENT || error == ENOTDIR || error == ELOOP) {
            if (root) throw Fallback(IncrementalFallback::of(IncrementalFallback::Kind::rootMissing));
            return IncrementalChanges::parent(folder);
        }
        failures_.insert(failures_.end(), found.begin(), found.end());
        foldersRead_ += 1;
        dropBelow(folder);
        if (!root) {
            if (auto own = ownEntry(folder)) storeRecord(std::move(*own));
        }
        return std::nullopt;
    }
    failures_.insert(failures_.end(), found.begin(), found.end());
    foldersRead_ += 1;

    std::map<std::string, IndexedEntry> children;
    for (auto& child : read->indexed) {
        childRows_.push_back(std::move(child.row));
        std::string path = child.entry.path;
        children.insert_or_assign(std::move(path), std::move(child.entry));
    }
    for (const auto& duplicate : IncrementalScanStore::hardLinkDuplicates(store_, baseScanId_, folder)) {
        if (IncrementalChanges::parent(duplicate.path) != folder) continue;
        linkDeletes_.insert(duplicate.path);
        touchedLinks_.insert(duplicate.identifier);
    }

    for (auto& listed : *listing.entries) {
        const std::string path = listed.entry.path;
        std::optional<IndexedEntry> old;
        if (auto found = children.find(path); found != children.end()) {
            old = std::move(found->second);
            children.erase(found);
        }
        const bool isFolder = listed.entry.isDirectory;
        const Identifier identifier = listed.entry.fileResourceIdentifier;
        storeRecord(std::move(listed.entry));
        if (old && !old->isDirectory && old->linkCount > 1) touchedLinks_.insert(old->identifier);
        if (isFolder) {
            if (!listed.descend) {
                dropBelow(path);
            } else {
                const bool trusted = old && old->isDirectory && old->identifier == identifier &&
                                     opensAndSearches(path);
                if (!trusted) walkBelow(path);
            }
        } else if (old && old->isDirectory) {
            dropBelow(path);
        }
        checkRowLimit();
    }
    for (const auto& [path, vanished] : children) {
        exactDeletes_.insert(path);
        gone_.insert(path);
        if (vanished.isDirectory) {
            dropBelow(path);
        } else if (vanished.linkCount >= 2) {
            touchedLinks_.insert(vanished.identifier);
        }
    }
    if (!root) {
        auto own = ownEntry(folder);
        if (!own) return IncrementalChanges::parent(folder);
        storeRecord(std::move(*own));
    }
    return std::nullopt;
}

void IncrementalScanner::walkBelow(const std::string& folder) {
    dropBelow(folder);
    rewalked_.insert(folder);
    foldersRead_ += 1;

    std::vector<ScanFailure> found;
    bool latched = false;
    long long visited = 0;
    const auto walker = makeWalker(walker_, skip_);
    walker->enumerate(
        folder,
        [&](const std::string& path, const std::error_code& error) { found.push_back(failure(path, error)); },
        [&] { return stopsOnCancel_ && stop_.stop_requested(); },
        [&](FileEnumeratorEntry&& entry) {
            if (latched) return;
            if (entry.isDirectory) foldersRead_ += 1;
            storeRecord(std::move(entry));
            visited += 1;
            if (visited % kWalkLimitCheckEvery == 0 &&
                static_cast<long long>(upserts_.size()) > limits_.maxRows) {
                latched = true;
            }
            if (visited % kWalkReportEvery == 0) report();
        });
    if (stopsOnCancel_) checkCancelled();
    failures_.insert(failures_.end(), found.begin(), found.end());
    checkRowLimit();
}

void IncrementalScanner::dropBelow(const std::string& path) {
    if (!subtreeDeletes_.insert(path).second) return;
    for (const auto& entry : IncrementalScanStore::linkedEntries(store_, baseScanId_, path)) {
        if (entry.path != path) touchedLinks_.insert(entry.identifier);
    }
    for (const auto& entry : IncrementalScanStore::hardLinkDuplicates(store_, baseScanId_, path)) {
        if (entry.path != path) touchedLinks_.insert(entry.identifier);
    }
}

bool IncrementalScanner::stays(const std::string& path) const {
    return !exactDeletes_.contains(path) && !upserts_.contains(path) && !linkDeletes_.contains(path) &&
           !IncrementalChanges::isInsideAny(path, subtreeDeletes_, false) &&
           !IncrementalChanges::isInsideAny(path, gone_, true);
}

void IncrementalScanner::resolveHardLinks() {
    using PathsByIdentifier = std::map<Identifier, std::vector<std::string>>;
    PathsByIdentifier newPaths;
    for (const auto& [path, record] : upserts_) {
        if (!record.isDirectory && record.linkCount > 1) newPaths[record.fileResourceIdentifier].push_back(path);
    }
    std::set<Identifier> touched = touchedLinks_;
    for (const auto& item : newPaths) touched.insert(item.first);
    if (touched.empty()) return;

    PathsByIdentifier baseRecords;
    for (const auto& entry : IncrementalScanStore::entries(store_, baseScanId_, touched)) {
        if (stays(entry.path)) baseRecords[entry.identifier].push_back(entry.path);
    }
    PathsByIdentifier baseDuplicates;
    for (const auto& entry : IncrementalScanStore::hardLinkDuplicates(store_, baseScanId_, touched)) {
        if (stays(entry.path)) baseDuplicates[entry.identifier].push_back(entry.path);
    }

    auto listed = [](const PathsByIdentifier& map, const Identifier& id) {
        const auto found = map.find(id);
        return found == map.end() ? std::set<std::string>{}
                                  : std::set<std::string>(found->second.begin(), found->second.end());
    };

    for (const auto& identifier : touched) {
        std::vector<std::string> candidates;
        for (const auto* map : {&baseRecords, &baseDuplicates, &newPaths}) {
            if (auto found = map->find(identifier); found != map->end()) {
                candidates.insert(candidates.end(), found->second.begin(), found->second.end());
            }
        }
        if (candidates.empty()) continue;
        const auto fresh = listed(newPaths, identifier);
        const auto recorded = listed(baseRecords, identifier);
        const auto duplicated = listed(baseDuplicates, identifier);

        std::map<std::size_t, std::vector<std::string>> groups;
        for (const auto& path : candidates) groups[order_.rootIndex(path)].push_back(path);
        for (const auto& [rootIndex, group] : groups) {
            const std::string chosen = earliest(group);
            for (const auto& path : group) {
                if (path == chosen) continue;
                if (fresh.contains(path)) {
                    upserts_.erase(path);
                    newLinks_[path] = identifier;
                    // The base scan may hold a record row at this path (a
                    // relisted child that was the record path before); it
                    // must not stay beside the new duplicate row.
                    exactDeletes_.insert(path);
                } else if (recorded.contains(path)) {
                    exactDeletes_.insert(path);
                    newLinks_[path] = identifier;
                }
            }
            if (fresh.contains(chosen)) continue;
            auto entry = ownEntry(chosen);
            if (!entry || entry->fileResourceIdentifier != identifier) {
                throw Fallback(IncrementalFallback::of(IncrementalFallback::Kind::hardLinks));
            }
            storeRecord(std::move(*entry));
            if (duplicated.contains(chosen)) linkDeletes_.insert(chosen);
        }
    }
}

IncrementalScanner::Written IncrementalScanner::write(const Patch& patch,
                                                      const IncrementalScanStore::CopyProgress& progress) {
    // The rows the patch replaces are left out of the copy rather than
    // copied and deleted again.
    std::vector<std::string> replacedPaths(patch.paths);
    for (const auto& link : patch.links) replacedPaths.push_back(link.first);
    auto replaced =
        IncrementalScanStore::replacedRows(store_, baseScanId_, patch.subtrees, replacedPaths, patch.childRows);
    std::vector<std::int64_t> leftOut;
    leftOut.reserve(replaced.size());
    for (const auto& row : replaced) leftOut.push_back(row.id);
    auto tree = takeTreeCopy();
    IncrementalScanStore::PatchTotals patched;
    IncrementalScanStore::RowCopy copied;
    try {
        copied =
            IncrementalScanStore::copyScanRows(store_, baseScanId_, newScanId_, kCopyChunk, progress, leftOut);
        IncrementalScanStore::copyHardLinkDuplicates(store_, baseScanId_, newScanId_);
        patched = IncrementalScanStore::applyIncrementalPatch(
            store_, newScanId_, patch.subtrees, patch.paths, patch.records, patch.linkPaths, patch.links,
            IncrementalScanStore::CopiedFrom{baseScanId_, copied.rows, std::move(replaced), tree});
    } catch (...) {
        dropTree(tree);
        throw;
    }
    Written written;
    written.rows = copied.rows + static_cast<long long>(patch.records.size());
    written.removed = patched.removed;
    written.removedBytes = patched.removedBytes;
    written.bundleRows = copied.bundleRows;
    written.removedBundleRows = patched.removedBundleRows;
    written.cachesCarried = patched.cachesCarried;
    return written;
}

}  // namespace velmora
