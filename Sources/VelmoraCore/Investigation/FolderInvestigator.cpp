// The folder investigation: tree, own row, profile, finder, growth,
// signature, then the headline.
#include "Investigation/FolderInvestigator.hpp"

#include <algorithm>
#include <chrono>

#include <sqlite3.h>

#include "DateRange/FileRowStream.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Investigation/FolderProfiler.hpp"
#include "Investigation/InvestigationHeadline.hpp"
#include "Investigation/ReclaimableFinder.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Query/IndexQuery.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::steady_clock;

// The path's own record in the scan. Both dates stay text because that is the form the profiler
// takes.
struct OwnRow {
    bool isDirectory = false;
    std::int64_t allocSize = 0;
    std::optional<std::string> addedText;
    std::optional<std::string> modifiedText;
};

// Hands each file row to the profiler inside the statement's step, and
// stops the statement when the deadline has passed.
class ProfileSink : public SQLiteRowSink {
public:
    ProfileSink(FolderProfiler& profiler, Clock::time_point deadline)
        : profiler_(profiler), deadline_(deadline) {}

    bool row(sqlite3_value** values) override {
        const auto rowPath = valueBytes(values[0]);
        // A row without a path is left out of the count, and true keeps the statement running.
        if (!rowPath) return true;
        profiler_.add(*rowPath, sqlite3_value_int64(values[1]), valueBytes(values[2]), valueBytes(values[3]));
        ++counted_;
        // The mask works only while budgetCheckRows is a power of two: if it were 1024, the clock
        // would be read at rows 1024, 2048 and so on. A folder with fewer rows than that is
        // profiled in full even when the deadline has passed.
        return (counted_ & (FolderInvestigator::budgetCheckRows - 1)) != 0 || Clock::now() < deadline_;
    }

private:
    FolderProfiler& profiler_;
    Clock::time_point deadline_;
    std::int64_t counted_ = 0;
};

std::optional<OwnRow> ownRow(IndexStore& store, const std::string& scanId, const std::string& path) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<OwnRow> {
        // INDEXED BY makes the prepare fail when that index is missing, where SQLite would
        // otherwise pick another plan.
        auto st = db.prepare(
            "SELECT isDirectory, allocSize, CAST(addedAt AS TEXT) AS a, CAST(modifiedAt AS TEXT) AS m\n"
            "FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
            "WHERE path = ? AND scanId = ?\n"
            "LIMIT 1");
        st.bindAll(path, scanId);
        if (!st.step()) return std::nullopt;
        return OwnRow{st.columnBool(0), st.columnInt64(1), st.columnOptionalText(2),
                      st.columnOptionalText(3)};
    });
}

// Streams the file rows below the path into the profiler; false when the
// deadline stopped it. `knownFiles`: the files below it that its rollup counts.
bool profile(IndexStore& store, const std::string& scanId, const std::string& path, std::int64_t knownFiles,
             FolderProfiler& profiler, Clock::time_point deadline) {
    return store.read([&](SQLiteDatabase& db) {
        // The rollup's file count spares counting the rows of a large folder again.
        const auto scope = SubtreeScope::of(db, scanId, path, knownFiles);
        ProfileSink sink(profiler, deadline);
        // The column order must match the positions ProfileSink::row reads: 0 path, 1 size, 2
        // added, 3 modified.
        return FileRowStream::sinkFiles(db, scanId, scope, "path, allocSize, addedAt, modifiedAt", sink);
    });
}

// Whether an earlier scan can be compared for this path. Without recorded roots its size decides:
// against a current total of 100 GB, a scan of 50 GB is accepted and one of 49 GB is not.
bool covers(const ScanSummary& candidate, const std::string& path, std::int64_t currentTotal) {
    if (candidate.rootPaths.empty()) return candidate.totalAllocSize * 2 >= currentTotal;
    for (const auto& root : candidate.rootPaths) {
        const std::string normal = DirectoryTreeBuilder::normalize(root);
        // The test for "/" stops the root "/Users/a" from covering "/Users/ab", while "/Users/a/b"
        // still matches.
        if (normal == "/" || normal == path ||
            (path.starts_with(normal) && path.size() > normal.size() && path[normal.size()] == '/')) {
            return true;
        }
    }
    return false;
}

}  // namespace

FolderInvestigation FolderInvestigator::investigateFolder(IndexStore& store, const std::string& scanId,
                                                          std::string_view typedPath, std::int64_t childLimit,
                                                          const std::string& home, Date now,
                                                          double timeBudget, const FileExistence& files) {
    // Taken before the first read, so the tree and the own row use up part of the time budget too.
    const auto start = Clock::now();
    const std::string normalHome = DirectoryTreeBuilder::normalize(home);
    const std::string path = IndexQuery::indexPath(typedPath, normalHome);
    // A limit of 0 or less becomes 1, and 500 becomes 64.
    const std::int64_t limit = std::clamp<std::int64_t>(childLimit, 1, 64);

    const DirectoryNode node = directoryTree(store, scanId, path, 1, limit);
    const auto own = ownRow(store, scanId, path);

    FolderInvestigation result;
    result.scanId = scanId;
    result.path = path;
    // A path may have no row of its own and still be known through the tree, so either source is
    // enough.
    result.isIndexed = own.has_value() || node.allocSize > 0 || node.fileCount > 0 || !node.children.empty();
    result.isDirectory = own ? own->isDirectory : node.isDirectory;
    result.totalBytes = node.allocSize;
    result.fileCount = node.fileCount;
    for (const auto& child : node.children) {
        // The remainder node stands for several children at once; it goes into the "other" totals
        // and is not listed as a child.
        if (child.isAggregateRemainder) {
            result.otherChildrenBytes += child.allocSize;
            result.otherChildrenCount += child.remainderCount;
            continue;
        }
        // A child of 25 MB in a folder of 100 MB gets 0.25; the check avoids dividing by zero in
        // an empty folder.
        const double share = node.allocSize > 0
                                 ? static_cast<double>(child.allocSize) / static_cast<double>(node.allocSize)
                                 : 0.0;
        result.children.push_back({child.path, child.name, child.allocSize, child.fileCount,
                                   child.isDirectory, child.dominantCategory, share});
    }

    // Created even for a path that is not indexed, so the profile fields at the end are then
    // filled from an empty profiler.
    FolderProfiler profiler(now);
    bool complete = true;
    std::vector<DevCacheRecord> caches;
    std::vector<UnusedItem> unused;
    if (result.isIndexed) {
        if (result.isDirectory) {
            // A negative budget counts as zero. The deadline limits only the row streaming; the
            // later steps run even after it has passed.
            const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(std::max(timeBudget, 0.0)));
            complete = profile(store, scanId, path, node.fileCount, profiler, deadline);
        } else if (own) {
            const auto view = [](const std::optional<std::string>& text) -> std::optional<std::string_view> {
                if (!text) return std::nullopt;
                return std::string_view(*text);
            };
            // A single file is profiled from its own row, so its coverage stays complete.
            profiler.add(path, own->allocSize, view(own->addedText), view(own->modifiedText));
        }
        // A failure here ends the investigation, unlike one in the unused items below.
        caches = DevCacheStore::devCaches(store, scanId);
        try {
            unused = UnusedStore::unusedItems(store, scanId);
        } catch (...) {
            // Without the unused items the developer-cache rows still answer.
            unused.clear();
        }
    }

    auto found = ReclaimableFinder::find(path, caches, unused);
    result.reclaimable = std::move(found.inside);
    result.enclosing = std::move(found.enclosing);

    if (result.isIndexed) {
        // Growth compares folder totals from directory rollups, so a single file gets none.
        if (result.isDirectory) result.growth = folderGrowth(store, scanId, path, result.totalBytes);
        result.signature = PathSignatures::match(path, home, [&](const std::string& marker) {
            return IndexQuery::markerExists(store, scanId, marker, files);
        });
    }

    result.typeMix = profiler.typeMix();
    result.added = profiler.ageProfile(FileDateField::added);
    result.modified = profiler.ageProfile(FileDateField::modified);
    // These counts cover the rows the profiler received. After an early stop they can be below the
    // totals above, which come from the tree.
    result.coverage = {profiler.fileCount(), profiler.bytes(), complete};
    result.buildProjectCount = profiler.projectCount();
    // The headline is made from the result itself, so the fields it may read have to be set before
    // this call. Only the duration follows.
    result.headline = InvestigationHeadline::text(result);
    result.durationSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

// What reclaims between the two scans moved into the Trash inside the path,
// as the diff since the previous scan names it; 0 when the undo log cannot
// be read.
std::int64_t FolderInvestigator::reclaimedIntoTrash(IndexStore& store, const ScanSummary& then,
                                                    const ScanSummary& now, const std::string& path,
                                                    std::int64_t growth) {
    if (growth <= 0) return 0;
    try {
        // The window runs from the start of the earlier scan to the end of the current one, or to
        // its start when no end is recorded.
        const auto moves = ReclaimTrashMoves::read(store, then.createdAt,
                                                   now.completedAt ? now.completedAt : now.createdAt, then.scanId);
        // Keeps the share between 0 and the growth: with 10 GB of growth, a share of 12 GB is cut
        // to 10 GB.
        return std::clamp<std::int64_t>(moves.share({path}, growth), 0, growth);
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<FolderGrowth> FolderInvestigator::folderGrowth(IndexStore& store, const std::string& scanId,
                                                             const std::string& path, std::int64_t nowBytes) {
    const auto scans = ScanSummaryStore::allScans(store);
    // The search below moves forward from this entry, so it relies on allScans listing earlier
    // scans after later ones.
    const auto current = std::find_if(scans.begin(), scans.end(),
                                      [&](const ScanSummary& scan) { return scan.scanId == scanId; });
    // An unfinished scan has no growth, as its sizes may be partial.
    if (current == scans.end() || !current->isComplete()) return std::nullopt;

    int tried = 0;
    // Only candidates that pass the checks below count towards the five, which bounds the number
    // of rollup lookups.
    for (auto it = std::next(current); it != scans.end() && tried < 5; ++it) {
        const ScanSummary& candidate = *it;
        if (!candidate.isComplete()) continue;
        // When either scan has no date, this check is passed over and the list order alone
        // decides.
        if (candidate.createdAt && current->createdAt && !(*candidate.createdAt < *current->createdAt))
            continue;
        if (!covers(candidate, path, current->totalAllocSize)) continue;
        ++tried;
        const auto bytes = store.read([&](SQLiteDatabase& db) -> std::optional<std::int64_t> {
            // A scan without a current tree gives no size, and the loop goes on to the next
            // candidate.
            const auto key = currentTreeKey(db, candidate.scanId);
            if (!key) return std::nullopt;
            try {
                const auto found = DirectoryRollupReader{db, *key}.node(path);
                // A folder unknown to the earlier tree is not taken as 0 bytes, which would report
                // its full size as growth.
                if (!found) return std::nullopt;
                return found->totalBytes;
            } catch (...) {
                // An earlier tree that cannot answer is no answer.
                return std::nullopt;
            }
        });
        if (!bytes) continue;
        FolderGrowth growth{candidate.scanId, candidate.completedAt ? candidate.completedAt : candidate.createdAt,
                            *bytes, nowBytes};
        // With 40 GB then and 55 GB now, up to 15 GB can be set aside; a folder that shrank or
        // kept its size gets 0.
        growth.setAsideBytes = reclaimedIntoTrash(store, candidate, *current, path, nowBytes - *bytes);
        return growth;
    }
    return std::nullopt;
}

}  // namespace velmora
