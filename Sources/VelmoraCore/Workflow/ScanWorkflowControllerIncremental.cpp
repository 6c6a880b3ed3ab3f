// The change-history mark and the decision between patching an earlier scan
// and walking everything: the preparation checks the earlier scan and the
// change history in a fixed order and either names the reason for a full
// walk or reads the changed folders at once; the application copies the
// earlier scan's rows to the new scan and applies what was read.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScanEngine/Incremental/ScanFormat.hpp"
#include "ScanEngine/Incremental/WalkOrder.hpp"
#include "Workflow/ScanProgressReporter.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {

namespace {

using FallbackKind = IncrementalFallback::Kind;
using Attempt = ScanWorkflowController::IncrementalAttempt;
namespace Format = ScanProgressFormat;

// Progress units one changed folder counts as.
constexpr long long kRowsPerChangedFolder = 60;

// A set makes the comparison of two scans' roots independent of order and duplicates: {"/a/",
// "/b"} and {"/b", "/a"} are equal.
std::set<std::string> normalizedPaths(const std::vector<std::string>& paths) {
    std::set<std::string> set;
    for (const auto& p : paths) set.insert(ScanWorkflowController::normalizedRoot(p));
    return set;
}

double incrementalSeconds(Date start, Date end) {
    return std::chrono::duration<double>(end - start).count();
}

std::string countOf(long long n, const char* one, const char* many) {
    return n == 1 ? std::string("1 ") + one : Format::count(n) + " " + many;
}

}  // namespace

// Returns no mark when there is no journal or the journal has no history. The scan then walks
// everything and stores no mark of its own.
std::optional<FSEventsCursor> ScanWorkflowController::captureCursor(
    const std::vector<std::string>& canonicalRoots) const {
    if (!journal_) return std::nullopt;
    const auto history = journal_->history();
    if (!history) return std::nullopt;
    return FSEventsCursor::capture(canonicalRoots, *history);
}

// The upper bound is applied last and so wins over the lower one. With a share of 0.25, a minimum
// of 1,000 and a maximum of 50,000, a base of 2,000 rows gives 500, raised to 1,000; a base of
// 1,000,000 gives 250,000, cut to 50,000.
long long ScanWorkflowController::rowLimit(const IncrementalOptions& options, long long baseRecords) {
    auto limit = static_cast<long long>(static_cast<double>(baseRecords) * options.maxRowShare);
    limit = std::max(limit, options.minRowLimit);
    return std::min(limit, options.maxRows);
}

// The checks run from cheap to costly: options and stored scans first, then the journal replay,
// then reading the changed folders. Each one that fails names its reason and returns, and the
// caller walks everything instead. Copying the base's rows is left to applyIncremental.
ScanWorkflowController::IncrementalAttempt ScanWorkflowController::prepareIncremental(
    const std::string& scanId, const std::vector<std::string>& rootPaths,
    const std::vector<std::string>& canonicalRoots, const std::optional<FSEventsCursor>& cursor,
    ScanRequest request, ScanParallelism parallelism, const ScanSkipList& skip, ScanProgressReporter& reporter,
    bool stopsOnCancel, std::stop_token stop) {
    if (request == ScanRequest::fullRescan || !options_.enabled) return Attempt::fallbackTo(FallbackKind::requested);

    const auto wanted = normalizedPaths(rootPaths);
    std::vector<ScanSummary> scans;
    try {
        // If the scans cannot be read the list stays empty, and the result is the same as having
        // no base.
        scans = ScanSummaryStore::allScans(store_);
    } catch (...) {
    }
    const ScanSummary* base = nullptr;
    for (const auto& scan : scans) {
        // The new scan's own row is already in the list and must not become its own base.
        // Unfinished and empty scans have nothing complete to copy.
        if (scan.scanId == scanId || !scan.isComplete() || scan.recordCount <= 0) continue;
        if (normalizedPaths(scan.rootPaths) != wanted) continue;
        // The newest match wins. A scan without a creation date counts as the oldest possible, and
        // of two equal dates the first is kept. The pointer refers into scans, which must not
        // change from here on.
        const Date created = scan.createdAt.value_or(distantPast());
        if (base == nullptr || created > base->createdAt.value_or(distantPast())) base = &scan;
    }
    if (base == nullptr) return Attempt::fallbackTo(FallbackKind::noBaseScan);

    // The mark is what the replay starts from. The volume ids and root paths belong together by
    // position, and the loop that pairs them below relies on the equal sizes checked here.
    const auto baseCursor = IncrementalScanStore::scanCursor(store_, base->scanId);
    // Without a mark of this scan there is no history to read either.
    if (!baseCursor || !baseCursor->fsEventId || baseCursor->volumeUUIDs.size() != baseCursor->rootPaths.size() ||
        !cursor) {
        return Attempt::fallbackTo(FallbackKind::baseWithoutCursor);
    }
    if (!baseCursor->scanFormat || *baseCursor->scanFormat != ScanFormat::current()) {
        return Attempt::fallbackTo(FallbackKind::formatChanged);
    }
    // A folder that was skipped before has no rows in the base and need not have any recent
    // events, so a patch could not bring it in. Both lists are in sorted form, which lets them be
    // compared directly.
    if (skip.sorted() != baseCursor->skippedPaths) return Attempt::fallbackTo(FallbackKind::skipListChanged);

    const Date current = now();
    // Measured from the last full walk, not from the base itself, so a row of frequent patches
    // cannot put off a full walk for ever. The days are cut to whole ones: 700,000 s is reported
    // as 8.
    if (const auto chainStart = baseCursor->fullWalkAt ? baseCursor->fullWalkAt : baseCursor->createdAt) {
        const double age = incrementalSeconds(*chainStart, current);
        if (age > options_.maxChainAge) {
            return Attempt::fallbackTo(IncrementalFallback::baseTooOld(static_cast<long long>(age / 86400)));
        }
    }

    // Keyed by path because the same roots may have been given in another order last time.
    std::map<std::string, std::string> volumes;
    for (std::size_t i = 0; i < baseCursor->rootPaths.size(); ++i) {
        volumes.insert_or_assign(normalizedRoot(baseCursor->rootPaths[i]), baseCursor->volumeUUIDs[i]);
    }
    // An empty id means the volume cannot be identified, and that is treated like a different one:
    // the stored event id has meaning only for the volume it was taken on.
    for (std::size_t i = 0; i < rootPaths.size() && i < cursor->volumeUUIDs.size(); ++i) {
        const auto& uuid = cursor->volumeUUIDs[i];
        const auto known = volumes.find(normalizedRoot(rootPaths[i]));
        if (uuid.empty() || known == volumes.end() || known->second != uuid) {
            return Attempt::fallbackTo(FallbackKind::volumeChanged);
        }
    }
    // Event ids grow over time, so a present id below the stored one shows a history that does not
    // continue the base's.
    if (cursor->fsEventId < *baseCursor->fsEventId) return Attempt::fallbackTo(FallbackKind::volumeChanged);

    const std::string since =
        baseCursor->createdAt ? ScanMode::sinceText(*baseCursor->createdAt, current) : std::string("the last scan");
    // The total is left open, since the number of changed folders is known only after the replay.
    reporter.begin(ScanWorkflowProgress::Phase::scanning, "Checking what changed since " + since,
                   ScanStageCount{0, std::nullopt, ScanStageCount::Unit::folders, std::nullopt});
    const Date replayStart = now();

    IncrementalChanges changes(canonicalRoots);
    JournalReplayReport report;
    if (journal_) {
        report = journal_->replay(canonicalRoots, *baseCursor->fsEventId, options_.journalBudget,
                                  [&changes](const FSEvent& event) { changes.add(event); });
    } else {
        report.failed = true;
    }
    // Tested before the report is judged, so a replay during which a stop was requested ends as
    // cancelled and does not lead into a full walk.
    if (stop.stop_requested()) throw CancellationError();

    if (report.failed) return Attempt::fallbackTo(IncrementalFallback::journalUnusable("could not be read"));
    if (report.idsWrapped) return Attempt::fallbackTo(IncrementalFallback::journalUnusable("event ids wrapped"));
    if (report.rootChanged || changes.touchesRoot()) return Attempt::fallbackTo(FallbackKind::rootMissing);
    // A replay that did not reach the end of the history may lack changes, so what it did collect
    // cannot be used for a patch.
    if (report.budgetExhausted || !report.historyDone) {
        return Attempt::fallbackTo(
            IncrementalFallback::journalUnusable("over " + Format::count(report.eventsSeen) + " events"));
    }
    // Here the journal names folders whose contents must be read anew because single events were
    // lost. A list that has reached its maximum may be cut short, and a path that is a root or
    // lies outside the roots would call for reading everything, so each of these falls back.
    if (report.mustScanSubDirs) {
        const auto dropped = IncrementalFallback::journalUnusable("events were dropped");
        if (report.mustScanPaths.size() >= JournalReplayReport::maximumMustScanPaths) {
            return Attempt::fallbackTo(dropped);
        }
        for (const auto& path : report.mustScanPaths) {
            const std::string trimmed = IncrementalChanges::trimmed(path);
            const auto root = changes.root(trimmed);
            if (!root || *root == trimmed) return Attempt::fallbackTo(dropped);
            changes.insertRewalk(trimmed);
        }
    }
    // What the base could not read is missing from its rows, so these folders are tried again
    // whether or not an event names them.
    for (const auto& path : baseCursor->failedPaths) {
        const std::string trimmed = IncrementalChanges::trimmed(path);
        const auto root = changes.root(trimmed);
        if (root && *root != trimmed) changes.insertRewalk(trimmed);
    }

    // Has to follow the insertions above, so that the folders to be read again are part of the
    // lists and of the count.
    auto lists = changes.normalized();
    const auto plannedFolders = static_cast<long long>(lists.rewalk.size() + lists.relist.size());
    // Up to 200 folders are always few enough: the base's folders are
    // counted only above that.
    constexpr long long kFewFolders = 200;
    if (plannedFolders > kFewFolders) {
        const long long folderCount = IncrementalScanStore::directoryCount(store_, base->scanId);
        // With a share of 0.1 and 5,000 folders in the base the limit is 500: 500 planned folders
        // are still patched, 501 fall back.
        const auto folderLimit =
            static_cast<long long>(static_cast<double>(folderCount) * options_.maxChangedFolderShare);
        if (plannedFolders > folderLimit) {
            return Attempt::fallbackTo(IncrementalFallback::tooManyChanges(plannedFolders));
        }
    }

    const long long baseRecords = base->recordCount;
    const std::int64_t baseBytes = base->totalAllocSize;
    // Replaces the size the reporter began with, which was made before it was known that only some
    // folders would be read.
    reporter.resize(ScanSizeEstimate::incremental(baseRecords, baseBytes, plannedFolders));
    reporter.step(countOf(report.eventsSeen, "change", "changes") + " since " + since + " in " +
                      countOf(plannedFolders, "folder", "folders") + " (" +
                      Format::duration(incrementalSeconds(replayStart, now())) + ")",
                  ScanLogLine::Kind::step);

    std::shared_ptr<const ScanRecordAnnotator> annotator;
    if (classification_.makeAnnotator) annotator = classification_.makeAnnotator();
    auto scanner = std::make_unique<IncrementalScanner>(
        store_, base->scanId, scanId, canonicalRoots, walker_, std::move(annotator),
        IncrementalScanner::Limits{rowLimit(options_, baseRecords), parallelism.isSequential() ? 1U : 4U},
        skip, WalkOrder(canonicalRoots, !parallelism.isSequential()), stopsOnCancel, stop);

    const Date readStart = now();
    IncrementalScanner::Patch patch;
    // The scanner gives up by throwing Fallback, for which the full walk is still open because the
    // base's rows have not been copied yet. Other exceptions, a cancellation among them, pass
    // through to the caller.
    try {
        patch = scanner->prepare(lists.rewalk, lists.relist, [&](long long n) {
            // Reading can turn up more folders than planned, so the total grows with the count and
            // is never below it. Ten folders read count as 600 units.
            reporter.walkUnits(n * kRowsPerChangedFolder, n, std::max(plannedFolders, n),
                               ScanStageCount::Unit::folders, "Reading changed folders");
        });
    } catch (const IncrementalScanner::Fallback& fallback) {
        return Attempt::fallbackTo(fallback.reason());
    }
    reporter.step("Read " + countOf(patch.foldersRead, "changed folder", "changed folders") + ": " +
                      Format::count(static_cast<long long>(patch.records.size())) + " new or changed rows in " +
                      Format::duration(incrementalSeconds(readStart, now())),
                  ScanLogLine::Kind::step);

    IncrementalRun run{*baseCursor, baseRecords, baseBytes, std::move(scanner), std::move(patch), plannedFolders};
    // The reason is only a filler: ready() looks at the run, and the caller reads the fallback
    // only when there is none.
    return {std::move(run), IncrementalFallback::of(FallbackKind::noBaseScan)};
}

// Expects a run from a successful prepareIncremental and uses its scanner to write. The totals it
// returns have the same form as those of a full walk, so the stages after it need not tell the two
// apart.
ScanWorkflowController::WalkTotals ScanWorkflowController::applyIncremental(IncrementalRun& run,
                                                                            const std::string& scanId,
                                                                            ScanProgressReporter& reporter,
                                                                            std::stop_token stop) {
    long long folders = run.plannedFolders;
    // Enlarges the estimate when more folders were read than planned, so the units already
    // reported still fit. With 40 planned and 55 read, folders becomes 55.
    if (run.patch.foldersRead > folders) {
        folders = run.patch.foldersRead;
        reporter.resize(ScanSizeEstimate::incremental(run.baseRecords, run.baseBytes, folders));
    }
    // Copying continues where the folder reading left off. For 55 folders the offset is 3,300, so
    // 10,000 copied rows report 13,300 units and the progress does not jump back.
    const long long offset = folders * kRowsPerChangedFolder;

    const Date copyStart = now();
    reporter.step("Copying " + Format::count(run.baseRecords) + " unchanged rows", ScanLogLine::Kind::step);
    // The callback is also where a stop gets in during the long copy: its exception leaves write
    // and ends the run.
    const auto written = run.scanner->write(run.patch, [&](long long copied) {
        if (stop.stop_requested()) throw CancellationError();
        reporter.walkUnits(copied + offset, copied, std::max(run.baseRecords, copied), ScanStageCount::Unit::rows,
                           "Copying unchanged rows");
    });

    // The new totals are worked out from the base's figures without reading the index again. A
    // base of 1,000 bytes with 300 removed and 450 added gives 1,150; the rows with a bundle id
    // follow the same pattern.
    std::int64_t addedBytes = 0;
    long long addedBundleRows = 0;
    for (const auto& record : run.patch.records) {
        addedBytes += record.allocSize;
        if (record.bundleId) addedBundleRows += 1;
    }
    const std::int64_t bytes = run.baseBytes - written.removedBytes + addedBytes;
    const long long bundleRows = written.bundleRows - written.removedBundleRows + addedBundleRows;
    const auto records = static_cast<long long>(run.patch.records.size());
    reporter.step("Copied and patched in " + Format::duration(incrementalSeconds(copyStart, now())) + ": " +
                      Format::counted(written.removed, "{} row removed", "{} rows removed") + ", " +
                      Format::count(records) + " written",
                  ScanLogLine::Kind::step);
    reporter.walkFinished(written.rows);
    reporter.failures(run.patch.failures);

    // Used only to word the closing line. The mode that is stored with the scan is put together in
    // runFullPipeline.
    ScanMode mode;
    mode.kind = ScanMode::Kind::incremental;
    mode.changedFolders = folders;
    mode.since = run.base.createdAt;
    const long long files = fileCount(scanId, written.rows);
    reporter.finish({ScanProgressEstimator::Step::walk}, mode.summary() + ": " +
                                                             Format::counted(files, "{} file", "{} files") +
                                                             " (" + Format::bytes(bytes) + ")");
    return WalkTotals{written.rows, bundleRows, bytes, run.patch.failures, files};
}

}  // namespace velmora
