// Patches an earlier scan (the base) into a new one by reading only what
// changed since it: folders whose contents changed are listed one level deep,
// changed subtrees are walked completely, and single entries are read again
// where the index alone cannot decide. Everything found is kept in memory
// until `prepare` returns; `write` then copies the base scan's rows to the
// new scan and applies the patch. A planned refusal (too many rows, a root
// gone, a hard-linked file that moved away) is the Fallback error, after
// which the caller walks everything.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanHardLinks.hpp"
#include "Model/IncrementalFallback.hpp"
#include "Model/ScanFailure.hpp"
#include "Model/ScanRecord.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/FileEnumeratorEntry.hpp"
#include "ScanEngine/Incremental/FolderPrefetch.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScanEngine/Incremental/WalkOrder.hpp"
#include "ScanEngine/ScanWalker.hpp"

namespace velmora {

class IncrementalScanner {
public:
    using Identifier = std::vector<std::uint8_t>;
    using Progress = std::function<void(long long foldersRead)>;

    struct Limits {
        long long maxRows = 0;       // the most new records a patch may hold
        unsigned folderReaders = 1;  // folders to relist read ahead this many at a time
    };

    // A planned refusal: the caller walks everything for this reason.
    class Fallback : public std::runtime_error {
    public:
        explicit Fallback(IncrementalFallback reason)
            : std::runtime_error(reason.text()), reason_(std::move(reason)) {}
        const IncrementalFallback& reason() const { return reason_; }

    private:
        IncrementalFallback reason_;
    };

    struct Patch {
        std::vector<std::string> subtrees;  // rows strictly below are deleted; none inside another
        std::vector<std::string> paths;     // rows deleted by exact path
        std::vector<ScanRecord> records;    // rows inserted, ascending by path
        std::vector<std::string> linkPaths; // hard-link rows deleted by exact path
        std::vector<ScanHardLinks::Pair> links;  // hard-link rows inserted, ascending by path
        // The base scan's rows at the children of the relisted folders, as
        // read while relisting them.
        std::vector<IncrementalScanStore::ReplacedRow> childRows;
        long long foldersRead = 0;
        std::vector<ScanFailure> failures;
    };

    struct Written {
        long long rows = 0;  // rows of the new scan
        long long removed = 0;
        std::int64_t removedBytes = 0;
        long long bundleRows = 0;  // copied rows with a bundle id
        long long removedBundleRows = 0;
        // The base scan's totals and folder tree serve the new scan, patched.
        bool cachesCarried = false;
    };

    // `annotator` may be null (records keep no category or bundle id).
    // `stop` is the task's cancellation; with `stopsOnCancel` walks also stop
    // early when it is requested.
    IncrementalScanner(IndexStore& store, std::string baseScanId, std::string newScanId,
                       std::vector<std::string> roots, ScanWalker walker,
                       std::shared_ptr<const ScanRecordAnnotator> annotator, Limits limits, ScanSkipList skip,
                       WalkOrder order, bool stopsOnCancel, std::stop_token stop = {});
    // Removes the folder tree copied ahead when no write() took it.
    ~IncrementalScanner();
    IncrementalScanner(const IncrementalScanner&) = delete;
    IncrementalScanner& operator=(const IncrementalScanner&) = delete;

    const std::string& baseScanId() const { return baseScanId_; }
    const std::string& newScanId() const { return newScanId_; }

    // Reads the subtrees and folders (in the order given) against the base
    // scan. With more than one folder reader, the base's folder tree is
    // copied for the new scan meanwhile, for write() to take. Throws
    // Fallback, CancellationError, or index and walker errors.
    Patch prepare(const std::vector<std::string>& rewalk, const std::vector<std::string>& relist,
                  const Progress& progress);

    // Copies the base rows and hard-link rows to the new scan and applies
    // the patch, three transactions in that order (after the tree copied
    // during prepare(), if any). `progress` hears the rows
    // copied so far and may throw to stop the copy.
    Written write(const Patch& patch, const IncrementalScanStore::CopyProgress& progress);

    // A folder where another file system is mounted ("/" never is).
    static bool isMountPoint(const std::string& path);
    // The failure of an entry that could not be read.
    static ScanFailure failure(const std::string& path, const std::error_code& error);

private:
    Patch readChanges(const std::vector<std::string>& rewalk, const std::vector<std::string>& relist);
    std::optional<std::string> readSubtree(const std::string& path);
    std::optional<std::string> relistFolder(const std::string& folder);
    void walkBelow(const std::string& folder);
    void dropBelow(const std::string& path);
    void resolveHardLinks();
    std::string earliest(const std::vector<std::string>& paths) { return order_.earliest(paths); }

    void storeRecord(FileEnumeratorEntry entry);
    bool isRoot(const std::string& path) const;
    bool withinSomeRoot(const std::string& path) const;
    bool stays(const std::string& path) const;
    void checkRowLimit() const;
    void checkCancelled() const;
    void report() const {
        if (reportProgress_) reportProgress_(foldersRead_);
    }
    // Moves the records out: called once, at the end of prepare().
    Patch assemble();

    IndexStore& store_;
    const std::string baseScanId_;
    const std::string newScanId_;
    const std::vector<std::string> roots_;
    const ScanWalker walker_;
    const std::shared_ptr<const ScanRecordAnnotator> annotator_;
    const Limits limits_;
    const ScanSkipList skip_;
    WalkOrder order_;

    std::map<std::string, ScanRecord> upserts_;
    std::set<std::string> exactDeletes_;
    std::set<std::string> subtreeDeletes_;
    std::set<std::string> gone_;
    std::set<Identifier> touchedLinks_;
    std::set<std::string> linkDeletes_;
    std::map<std::string, Identifier> newLinks_;
    std::set<std::string> rewalked_;
    std::set<std::string> processed_;
    std::unique_ptr<FolderPrefetch> prefetch_;  // during prepare()
    std::future<std::optional<CarriedScanCaches::TreeCopy>> treeCopy_;  // from prepare() to write()
    std::optional<CarriedScanCaches::TreeCopy> takeTreeCopy();
    void dropTree(const std::optional<CarriedScanCaches::TreeCopy>& copy);
    std::vector<IncrementalScanStore::ReplacedRow> childRows_;
    long long foldersRead_ = 0;
    std::vector<ScanFailure> failures_;
    Progress reportProgress_;
    const bool stopsOnCancel_;
    const std::stop_token stop_;
};

}  // namespace velmora
