// The scan row's bookkeeping for later rescans, and the writes that build an
// incremental scan out of its base scan: the change-history mark taken
// when the scan began, how the scan was made (mode, base scan, changed
// folders, last full walk, failed paths) and the folders it skipped. Each
// write updates the existing `scans` row in one transaction and is refused
// (writeFailed carrying CancellationError) for an abandoned scan.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexedEntry.hpp"
#include "IndexStore/ScanCursor.hpp"
#include "IndexStore/ScanHardLinks.hpp"
#include "Model/Date.hpp"
#include "Model/ScanMode.hpp"
#include "Model/ScanRecord.hpp"
#include "ScanEngine/Incremental/CarriedScanCaches.hpp"

namespace velmora {

class IncrementalScanStore {
public:
    struct RowCopy {
        long long rows = 0;
        long long bundleRows = 0;  // copied rows that carry a bundle id
        bool operator==(const RowCopy&) const = default;
    };
    struct PatchTotals {
        long long removed = 0;
        std::int64_t removedBytes = 0;  // allocated bytes of the removed rows
        long long removedBundleRows = 0;
        // The base scan's totals and folder tree were carried over and patched.
        bool cachesCarried = false;
        bool operator==(const PatchTotals&) const = default;
    };
    // A row of the base scan that the patch replaces: strictly below one of
    // its subtrees or at one of its paths.
    struct ReplacedRow {
        std::int64_t id = 0;
        std::string path;
        std::int64_t allocSize = 0;
        bool isDirectory = false;
        bool hasBundleId = false;
        std::optional<std::string> category;
    };
    // A direct child of a folder: its entry, and its row as a patch that
    // replaces it counts it.
    struct ChildRow {
        IndexedEntry entry;
        ReplacedRow row;
    };
    // The scan a patched scan's rows were copied from, and how many. When
    // the copy left out the rows the patch replaces, `replaced` holds them
    // (`rows` then counts only what was copied).
    struct CopiedFrom {
        std::string scanId;
        long long rows = 0;
        std::optional<std::vector<ReplacedRow>> replaced = std::nullopt;
        // The base's folder tree, copied ahead for this scan (the patch takes
        // or removes it).
        std::optional<CarriedScanCaches::TreeCopy> tree = std::nullopt;
    };
    using CopyProgress = std::function<void(long long rowsCopied)>;

    static void writeScanCursor(IndexStore& store, const std::string& scanId, std::uint64_t fsEventId,
                                const std::vector<std::string>& volumeUUIDs, const std::string& scanFormat);
    static void writeScanOutcome(IndexStore& store, const std::string& scanId, ScanMode::Kind mode,
                                 const std::optional<std::string>& baseScanId,
                                 std::optional<long long> changedFolders, Date fullWalkAt,
                                 const std::vector<std::string>& failedPaths);
    // Stored sorted; NULL for an empty list.
    static void writeScanSkippedPaths(IndexStore& store, const std::string& scanId,
                                      const std::vector<std::string>& paths);
    // Empty when the column is NULL or the scan has no row. Throws readFailed.
    static std::vector<std::string> scanSkippedPaths(IndexStore& store, const std::string& scanId);

    // The scan row as a cursor; absent when the scan has no row. Throws readFailed.
    static std::optional<ScanCursor> scanCursor(IndexStore& store, const std::string& scanId);

    // Folders of the scan: the rows of its current folder-rollup tree when
    // there is one, else its folder records. Database errors pass through.
    static long long directoryCount(IndexStore& store, const std::string& scanId);
    // The direct children of a folder, ascending by path, read in order from
    // the (scanId, path) index with one probe past each child's subtree
    // rather than reading the rows below a child.
    static std::vector<ChildRow> childEntries(IndexStore& store, const std::string& scanId,
                                              const std::string& directory);
    // Files with more than one link at or below the path.
    static std::vector<IndexedEntry> linkedEntries(IndexStore& store, const std::string& scanId,
                                                   const std::string& under);
    // The scan's non-folder records with one of the identifiers (through a
    // temporary table of the writer connection).
    static std::vector<IndexedEntry> entries(IndexStore& store, const std::string& scanId,
                                             const std::set<std::vector<std::uint8_t>>& identifiers);
    static std::vector<ScanHardLinks::Pair> hardLinkDuplicates(IndexStore& store, const std::string& scanId);
    // Duplicate rows below the path, then the one at the path itself, as
    // entries with link count 2.
    static std::vector<IndexedEntry> hardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                                        const std::string& under);
    static std::vector<IndexedEntry> hardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                                        const std::set<std::vector<std::uint8_t>>& identifiers);

    // Copies every row of `from` under the id `to`, in the source's row
    // order, one write transaction per `chunk` row ids (a failing chunk rolls
    // back alone; earlier ones stay). `progress` hears the running total
    // after each chunk and may throw to stop the copy. Refused with
    // CancellationError once `to` is abandoned. Errors are passed on as they
    // come (not wrapped).
    // `leftOut` (ascending row ids of `from`) are not copied, and `progress`
    // counts them with the copied rows; the rows with a bundle id are counted
    // over all of `from` all the same.
    static RowCopy copyScanRows(IndexStore& store, const std::string& from, const std::string& to,
                                long long chunk, const CopyProgress& progress,
                                const std::vector<std::int64_t>& leftOut = {});
    // The rows of the scan strictly below each subtree and at each path,
    // each once, ascending by row id. `read` are rows of the scan read
    // earlier, with every row at each of their paths (a folder's children
    // from childEntries): a path among theirs is not looked up again.
    // Database errors pass through.
    static std::vector<ReplacedRow> replacedRows(IndexStore& store, const std::string& scanId,
                                                 const std::vector<std::string>& subtrees,
                                                 const std::vector<std::string>& paths,
                                                 const std::vector<ReplacedRow>& read = {});
    static void copyHardLinkDuplicates(IndexStore& store, const std::string& from, const std::string& to);

    // In one write transaction: deletes the rows strictly below each subtree,
    // the rows at each path and the record rows at the paths of `links`
    // (those become hard-link rows), inserts the records (new row ids), replaces
    // the hard-link rows below the subtrees and at the link paths with
    // `links`, and invalidates the scan's derived caches. With `copiedFrom`,
    // the caches of the scan the rows were copied from are carried over and
    // brought up to date instead where they can be (see CarriedScanCaches).
    // When `copiedFrom` names the rows the copy left out, nothing is deleted:
    // those rows count as removed. Returns what the deletions removed. Throws writeFailed; nothing of a
    // failed patch stays.
    static PatchTotals applyIncrementalPatch(IndexStore& store, const std::string& scanId,
                                             const std::vector<std::string>& subtrees,
                                             const std::vector<std::string>& paths,
                                             const std::vector<ScanRecord>& records,
                                             const std::vector<std::string>& linkPaths,
                                             const std::vector<ScanHardLinks::Pair>& links,
                                             const std::optional<CopiedFrom>& copiedFrom = std::nullopt);

    // A path list is stored as its entries joined by line feeds, so an entry
    // holding a line feed would read back as several paths. Such a path is
    // stored as its nearest folder above whose path has none ("/" at the
    // top); a relative one is dropped. Entries that become equal are kept
    // once, in their first position.
    static std::vector<std::string> storablePaths(const std::vector<std::string>& paths);
    static std::optional<std::string> storablePath(const std::string& path);
};

}  // namespace velmora
