/*
 * Takes one scan from its roots to a completion time, with each stage writing to the index under
 * the same scan id. runFullPipeline is the spine: it settles roots, scope, size, change mark and
 * skip list first, because both prepareIncremental and walkRoots depend on them. Either path ends
 * in one WalkTotals, and the later stages work from those totals without asking which path ran,
 * apart from some wording and the folder totals. The order matters in two places: the change mark
 * is taken before any folder is read, and the completion time is written last. Stops are honoured
 * between stages by throwing.
 */
#include "Workflow/ScanWorkflowController.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "DevCaches/DevCacheEngine.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Logger.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/ScanProgressFormat.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScanEngine/Incremental/ScanFormat.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupFeed.hpp"
#include "Volumes/ScanVolumeError.hpp"
#include "Volumes/VolumeCapacity.hpp"
#include "Volumes/VolumeScanScope.hpp"
#include "Workflow/DevCacheDetectors.hpp"
#include "Workflow/ScanProgressReporter.hpp"
#include "Workflow/ScanWorkflowError.hpp"

namespace velmora {

namespace {

using Phase = ScanWorkflowProgress::Phase;
using Step = ScanProgressEstimator::Step;
using Kind = ScanLogLine::Kind;
using Unit = ScanStageCount::Unit;
namespace Format = ScanProgressFormat;

// Fractional seconds, so two dates 1500 ms apart give 1.5. The result is negative if the clock was
// set back in between.
double durationSeconds(Date start, Date end) {
    return std::chrono::duration<double>(end - start).count();
}

// Called between stages, so a stop takes effect at the next boundary at the latest. Throwing skips
// markScanComplete, which is how a stopped scan stays without a completion time.
void checkStop(const std::stop_token& stop) {
    if (stop.stop_requested()) throw CancellationError();
}

// Ends the scan's activity token on every way out of the run.
struct TokenGuard {
    // May be null, which the destructor allows for. Holding it in an object rather than ending it
    // by hand covers the many throwing exits of runFullPipeline.
    std::shared_ptr<IndexActivity::Token> token;
    ~TokenGuard() {
        if (token) token->end();
    }
};

std::string appsText(long long apps) {
    return Format::counted(apps, "{} app", "{} apps");
}

// The account name comes first, then USER, then LOGNAME; a variable that is set but empty counts
// as unset. With none of them the result is an empty string, not an error.
std::string processUserName() {
    if (auto name = VolumeScanScope::accountName()) return *name;
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

// stat follows symbolic links, so a link whose target is gone counts as missing, and so does a
// path below a folder that may not be searched.
bool pathExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// One note for each count above zero, in a fixed order. With applicable 1, homes 0 and backups 3
// the result is two notes: "Skipping 1 folder on your Skipped list" and "Skipping 3 Time Machine
// backups".
std::vector<std::string> skipNotes(std::size_t applicable, std::size_t homes, std::size_t backups) {
    std::vector<std::string> notes;
    if (applicable > 0) {
        notes.push_back("Skipping " +
                        (applicable == 1 ? std::string("1 folder")
                                         : Format::count(static_cast<long long>(applicable)) + " folders") +
                        " on your Skipped list");
    }
    if (homes > 0) {
        notes.push_back(
            "Skipping " +
            (homes == 1 ? std::string("1 home folder") : std::to_string(homes) + " home folders") +
            " of other users");
    }
    if (backups > 0) {
        notes.push_back("Skipping " + (backups == 1 ? std::string("1 Time Machine backup")
                                                    : std::to_string(backups) + " Time Machine backups"));
    }
    return notes;
}

// An error takes precedence over locations, so a detector that found something and then failed is
// shown as failed. Only a report with neither reads "nothing found".
std::string detectorLine(const DevCacheEngine::DetectorReport& report) {
    const std::string label = DevCacheDetectorCatalog::info(report.name).displayName;
    const std::string took = Format::duration(report.seconds);
    if (report.error) return label + ": failed, " + *report.error + " (" + took + ")";
    if (report.locations > 0) {
        return label + ": " + Format::count(report.locations) + " " +
               (report.locations == 1 ? "location" : "locations") + ", " + Format::bytes(report.bytes) +
               " (" + took + ")";
    }
    return label + ": nothing found (" + took + ")";
}

}  // namespace

// The store is held by reference and must outlive the controller. The journal may be null:
// captureCursor then returns no mark, and without a mark prepareIncremental cannot choose a patch.
ScanWorkflowController::ScanWorkflowController(
    IndexStore& store, std::shared_ptr<FSEventsJournalReading> journal, ScanWalker walker,
    IncrementalOptions options, std::optional<DetectorFactory> detectors, std::optional<ScanSkipList> skip,
    std::shared_ptr<const MountedVolumeReading> volumes, ScanWorkflowClassification classification)
    : store_(store),
      journal_(std::move(journal)),
      walker_(walker),
      options_(options),
      makeDetectors_(std::move(detectors)),
      skipOverride_(std::move(skip)),
      volumes_(std::move(volumes)),
      classification_(std::move(classification)) {}

Date ScanWorkflowController::now() const {
    return clock_ ? clock_() : ScanProgressReporter::systemNow();
}

// The count is only for display and the result's file figure, so any failure is swallowed and the
// caller's substitute used. applyIncremental passes the full row count, which then includes
// folders.
long long ScanWorkflowController::fileCount(const std::string& scanId, long long otherwise) const {
    try {
        return ScanRecordStore::fileCount(store_, scanId);
    } catch (...) {
        return otherwise;
    }
}

std::vector<std::string> ScanWorkflowController::quickScanRoots(const PlatformPathRules& rules) {
    std::vector<std::string> roots{HomeFolder::path()};
    roots.insert(roots.end(), rules.sharedApplicationFolders.begin(), rules.sharedApplicationFolders.end());
    return roots;
}

// Works on the text alone once the path is absolute: symbolic links are not resolved, and the path
// need not exist. "/a/b/../c/" becomes "/a/c/" and then "/a/c". A relative path is taken from the
// current working directory.
std::string ScanWorkflowController::normalizedRoot(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // On an error absolute returns an empty path, so the given text is put back to keep different
    // roots from all comparing equal.
    if (error) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Drops roots that do not exist and keeps the first of each set of duplicates, in the caller's
// order. The result can be empty, which runFullPipeline turns into noValidRoots.
std::vector<std::string> ScanWorkflowController::normalizeRoots(const std::vector<std::string>& roots) const {
    std::vector<std::string> result;
    for (const auto& root : roots) {
        if (!pathExists(root)) continue;
        // Made canonical before the comparison, so two spellings that lead to the same canonical
        // path give one root and its records are not counted twice.
        auto canonical = ScanRootPath::canonical(root);
        if (std::find(result.begin(), result.end(), canonical) == result.end())
            result.push_back(std::move(canonical));
    }
    return result;
}

// Joins the user's skipped folders that matter for these roots with the folders the volume scope
// leaves out. An override given to the constructor replaces the stored list completely, and the
// protection store is then not read.
ScanSkipList ScanWorkflowController::skipList(const std::vector<std::string>& canonicalRoots,
                                              const std::vector<std::string>& rootPaths,
                                              const std::vector<std::string>& scopeSkips,
                                              std::size_t& applicableCount) const {
    const ScanSkipList user =
        skipOverride_
            ? *skipOverride_
            : ScanSkipList(
                  ProtectionStore::forDatabase(store_.databasePath()).loadForScanning().skippedPaths());
    // Both forms of each root are offered, so a skipped folder is matched whether it was saved
    // under the canonical path or under the path the scan uses.
    std::vector<std::string> scanRoots = canonicalRoots;
    scanRoots.insert(scanRoots.end(), rootPaths.begin(), rootPaths.end());
    ScanSkipList applicable = user.applying(scanRoots);
    // Counted before the scope's folders are added, since the note speaks of the user's own list.
    // Two user folders and three scope folders give a count of 2 and a list built from five paths.
    applicableCount = applicable.paths.size();
    if (scopeSkips.empty()) return applicable;
    std::vector<std::string> united = applicable.sorted();
    united.insert(united.end(), scopeSkips.begin(), scopeSkips.end());
    return ScanSkipList(united);
}

// A factory from the constructor wins even for a drive. Otherwise a drive gets an empty list, and
// only a scan without a drive gets the standard detectors.
DevCacheDetectorList ScanWorkflowController::detectors(const std::string& scanId, bool targetsDrive) const {
    if (makeDetectors_) return (*makeDetectors_)(scanId);
    if (targetsDrive) return {};
    // The lookup holds a pointer to the store and its own copy of the scan id, so it does not
    // depend on this call's arguments or on the controller. The store itself must live as long as
    // the detectors.
    IndexStore* store = &store_;
    auto indexSize = [store, scanId](const std::string& folder) -> std::optional<std::int64_t> {
        // A failed lookup counts as "size not known", so it cannot end the detector that asked.
        try {
            return ScanRecordStore::indexedSize(*store, scanId, folder);
        } catch (...) {
            return std::nullopt;
        }
    };
    return DevCacheDetectors::standard(DetectorEnvironment::live(indexSize));
}

ScanWorkflowResult ScanWorkflowController::runFullPipeline(const std::string& scanId, const std::string& root,
                                                           ScanParallelism parallelism,
                                                           const Progress& progress, std::stop_token stop) {
    return runFullPipeline(scanId, std::vector<std::string>{root}, parallelism, std::nullopt,
                           ScanRequest::automatic, progress, std::move(stop));
}

ScanWorkflowResult ScanWorkflowController::runFullPipeline(const std::string& scanId,
                                                           const std::vector<std::string>& roots,
                                                           ScanParallelism parallelism,
                                                           std::optional<ScanSizeEstimate> estimate,
                                                           ScanRequest request, const Progress& progress,
                                                           std::stop_token stop) {
    // The scan row keeps its roots one a line: a root holding a line feed
    // would read back as other roots.
    for (const auto& root : roots) {
        if (root.find('\n') != std::string::npos) throw ScanWorkflowError::rootWithLineBreak();
    }

    // Taken before the roots are checked, so the refusals below also pass through the guard and
    // end the token.
    TokenGuard token{IndexActivity::beginScan(store_, scanId)};
    const std::vector<std::string> rootPaths = normalizeRoots(roots);
    if (rootPaths.empty()) throw ScanWorkflowError::noValidRoots();
    // A root may also lead, through a symbolic link, to a path with a line feed.
    for (const auto& root : rootPaths) {
        if (root.find('\n') != std::string::npos) throw ScanWorkflowError::rootWithLineBreak();
    }
    // One date serves as the scan's creation time, the start of the reported duration and, for a
    // full walk, the start of the chain of patches.
    const Date createdAt = now();

    const std::string home = HomeFolder::path();
    // Comes before the first row is written, so roots the scope refuses leave no scan row behind.
    const VolumeScanScope scope = VolumeScanScope::prepare(rootPaths, volumes_, processUserName(), ::getuid(),
                                                           home, VolumeScanScope::accountHome());
    const bool targetsDrive = scope.drive.has_value();
    const bool stopsOnCancel = targetsDrive;
    // Turns whatever a vanished drive causes into one clear error. It does nothing for a scan that
    // has no drive.
    auto ejectedCheck = [&] {
        if (targetsDrive && !scope.isStillMounted()) throw ScanVolumeError::ejected(scope.drive->name);
    };

    // The caller's estimate is used as it stands. Otherwise one is made from the known scans; if
    // those cannot be read the list stays empty and the estimate rests on the remaining inputs.
    ScanSizeEstimate size = ScanSizeEstimate::unknown();
    if (estimate) {
        size = *estimate;
    } else {
        std::vector<ScanSummary> scans;
        try {
            scans = ScanSummaryStore::allScans(store_);
        } catch (...) {
        }
        size = ScanSizeEstimate::make(rootPaths, scans, VolumeCapacity::current("/"), home, scope.drive);
    }

    try {
        // Written after the estimate has read the known scans but before prepareIncremental reads
        // them, which is why that search has to pass over the scan's own id.
        ScanSummaryStore::writeScanMetadata(store_, scanId, createdAt, rootPaths);
    } catch (...) {
    }

    // One entry for each root path, in the same order. prepareIncremental pairs rootPaths with the
    // mark's volume ids by position, so no entry may be dropped here; a path that cannot be
    // resolved stands for itself.
    std::vector<std::string> canonicalRoots;
    for (const auto& path : rootPaths)
        canonicalRoots.push_back(BulkFileEnumerator::canonicalPath(path).value_or(path));
    // Taken before anything is read. A file changed during the walk then has an event after the
    // mark, and the next patch sees it; a mark taken after the walk would hide such changes for
    // good.
    const std::optional<FSEventsCursor> cursor = captureCursor(canonicalRoots);

    std::size_t applicable = 0;
    const ScanSkipList skip = skipList(canonicalRoots, rootPaths, scope.skips(), applicable);
    const auto notes = skipNotes(applicable, scope.otherUserHomes.size(), scope.backupStores.size());
    try {
        // Stored because the next scan compares this list with its own and walks everything when
        // they differ. A failure is logged and the scan goes on.
        IncrementalScanStore::writeScanSkippedPaths(store_, scanId, skip.sorted());
    } catch (const std::exception& error) {
        Logger::scan().error(fmt::format("scan {}: skipped folders not stored: {}", scanId, error.what()));
    }

    // Built before the walk because the estimator needs the number of detectors. Their index
    // lookups run only when called, after the rows are in.
    const DevCacheDetectorList detectorList = detectors(scanId, targetsDrive);
    ScanProgressReporter reporter(ScanProgressEstimator(size, static_cast<long long>(detectorList.size()),
                                                        ScanProgressEstimator::Costs::measured(), createdAt),
                                  0.25, 5, [this] { return now(); }, progress);

    ScanMode mode = ScanMode::full();
    // A patch keeps the date of its base instead. After a full walk on Monday and patches on
    // Tuesday and Wednesday, each carries Monday, so maxChainAge is measured from the last time
    // everything was read.
    Date fullWalkAt = createdAt;
    WalkTotals totals;
    // A full walk builds the folder totals from the rows as it writes them.
    std::unique_ptr<DirectoryRollupFeed> rollups;
    try {
        auto attempt = prepareIncremental(scanId, rootPaths, canonicalRoots, cursor, request, parallelism, skip,
                                          reporter, stopsOnCancel, stop);
        if (attempt.ready()) {
            IncrementalRun& run = *attempt.run;
            totals = applyIncremental(run, scanId, reporter, stop);
            mode.kind = ScanMode::Kind::incremental;
            mode.changedFolders = run.patch.foldersRead;
            mode.baseScanId = run.base.scanId;
            mode.since = run.base.createdAt;
            if (run.base.fullWalkAt) {
                fullWalkAt = *run.base.fullWalkAt;
            } else if (run.base.createdAt) {
                fullWalkAt = *run.base.createdAt;
            }
        } else {
            mode.fallback = attempt.fallback;
            std::optional<std::string> note;
            // Having no earlier scan is the normal case for a first scan and needs no explanation
            // in the progress log; the other reasons are shown.
            if (attempt.fallback.kind != IncrementalFallback::Kind::noBaseScan) {
                note = "Full scan: " + attempt.fallback.text();
            }
            // The walk itself always stops when asked: a stopped scan ends as
            // cancelled either way, and a home folder's walk could otherwise
            // hold up a stop (or the application's quit) until its end.
            rollups = std::make_unique<DirectoryRollupFeed>();
            totals = walkRoots(rootPaths, scanId, parallelism, skip, size, reporter, note, notes, true, home,
                               rollups.get(), stop);
        }
    } catch (...) {
        // If the drive is gone, its error replaces the one that was caught, even a cancellation.
        // Otherwise the original goes on unchanged.
        ejectedCheck();
        throw;
    }
    // Repeated after a normal return, so that a walk which only collected failures from a vanished
    // drive is not taken for a whole scan.
    ejectedCheck();

    // A lost batch means rows are missing from the index, and a patch would copy that gap onwards.
    // No mark is stored then, so a scan based on this one falls back with baseWithoutCursor.
    const bool rowsLost =
        std::any_of(totals.failures.begin(), totals.failures.end(),
                    [](const ScanFailure& f) { return f.kind == ScanFailure::Kind::batchWrite; });
    if (rowsLost) {
        reporter.step("Some rows were not saved; the next scan reads everything", Kind::problem);
    } else if (cursor) {
        // A failed write costs only speed: without a stored mark this scan cannot serve as the
        // base of a patch.
        try {
            IncrementalScanStore::writeScanCursor(store_, scanId, cursor->fsEventId, cursor->volumeUUIDs,
                                                  ScanFormat::current());
        } catch (...) {
        }
    }
    checkStop(stop);

    const long long n = totals.records;
    const long long m = totals.bundleIdRecords;
    const bool incremental = mode.kind == ScanMode::Kind::incremental;
    const std::string suffix = incremental ? "" : " while reading";
    // What the log calls files, as the scan's banner counts them.
    const long long files = totals.files;
    // Done equals total from the start, because types and bundle ids were already settled while
    // the rows were read. The next two stages only report those counts.
    const ScanStageCount counted{files, files, Unit::files, std::nullopt};
    reporter.begin(Phase::classifying,
                   Format::counted(files, "Sorting {} file by type", "Sorting {} files by type"), counted);
    reporter.finish({Step::classify}, Format::counted(files, "Sorted {} file", "Sorted {} files") + suffix);
    checkStop(stop);
    reporter.begin(Phase::annotatingBundleIds,
                   PlatformWords::system().adapt("Matching files to apps by bundle id"), counted);
    reporter.finish({Step::annotate},
                    Format::counted(m, "Matched {} file to apps", "Matched {} files to apps") + suffix);
    checkStop(stop);

    reporter.begin(Phase::computingRollups, "Adding up space per app and per folder",
                   ScanStageCount{0, m, Unit::rows, std::nullopt});
    const Date rollupStart = now();
    long long apps = 0;
    if (classification_.computeAppRollups) {
        apps = classification_.computeAppRollups(store_, scanId, [&](long long done) {
            // The engine counts rows with a bundle id, while the estimator's units stand for all
            // records, so the count is scaled by n / m. With n = 1,000,000 and m = 250,000, done =
            // 50,000 becomes 200,000 units. The test for m < 1 avoids a division by zero.
            const long long units =
                m < 1 ? done
                      : static_cast<long long>(static_cast<double>(done) *
                                               (static_cast<double>(n) / static_cast<double>(m)));
            reporter.progress(Step::appRollups, done, m, Unit::rows, std::string("Per-app totals"), units);
        });
    }
    reporter.step("Per-app totals: " + appsText(apps) + " in " + Format::duration(durationSeconds(rollupStart, now())),
                  Kind::step);
    checkStop(stop);

    reporter.resetRate();
    const Date mapStart = now();
    reporter.step("Building Storage Map folder totals", Kind::step);
    std::optional<std::int64_t> treeKey;
    try {
        // Only a full walk has a feed. When there is none, or it yields no key, the totals are
        // built from the stored rows by refreshScanCaches below.
        if (rollups) treeKey = rollups->store(store_, scanId, n);
        rollups.reset();
        if (treeKey) {
            // The feed did its work during the walk, so the step is reported as finished in one
            // go.
            reporter.progress(Step::mapRollups, n, n, Unit::rows, std::string("Storage Map"));
        } else {
            treeKey = refreshScanCaches(store_, scanId, [&](std::int64_t rows) {
                reporter.progress(Step::mapRollups, rows, n, Unit::rows, std::string("Storage Map"));
            });
        }
    } catch (...) {
        // The folder totals are an optional cache: a failure is reported as a problem line and the
        // scan still completes.
        treeKey.reset();
    }
    const std::string mapTook = Format::duration(durationSeconds(mapStart, now()));
    if (treeKey) {
        reporter.step("Storage Map totals ready in " + mapTook, Kind::step);
    } else {
        reporter.step("Storage Map totals skipped; built when first opened (" + mapTook + ")", Kind::problem);
    }
    reporter.finish({Step::appRollups, Step::mapRollups}, "Added up " + appsText(apps) + " and every folder");
    checkStop(stop);

    const auto detectorCount = static_cast<long long>(detectorList.size());
    reporter.begin(Phase::runningDevCacheDetectors,
                   "Checking " + std::to_string(detectorCount) + " developer tools for caches",
                   ScanStageCount{0, detectorCount, Unit::tools, std::nullopt});
    std::int64_t cacheBytes = 0;
    DevCacheEngine engine(store_, detectorList);
    // A detector's error arrives inside its report and shows as a problem line. The index is
    // raised by one for display, so index 0 of 8 reads as 1 of 8.
    const long long devCacheCount = engine.run(scanId, [&](const DevCacheEngine::DetectorReport& report) {
        cacheBytes += report.bytes;
        reporter.step(detectorLine(report), report.error ? Kind::problem : Kind::step);
        reporter.progress(Step::devCaches, report.index + 1, report.count, Unit::tools,
                          std::string("Finding caches"));
    });
    reporter.finish({Step::devCaches},
                    "Found " +
                        (devCacheCount == 1 ? std::string("1 cache location")
                                            : Format::count(devCacheCount) + " cache locations") +
                        ", " + Format::bytes(cacheBytes));
    // The last point at which a stop or an ejected drive keeps the scan from being recorded as
    // complete.
    checkStop(stop);
    ejectedCheck();

    // Folders that could not be read are stored so that a later patch over this scan reads them
    // again, even if the change history does not name them. Lost batches are handled above by
    // leaving out the mark.
    std::vector<std::string> failedPaths;
    for (const auto& failure : totals.failures) {
        if (failure.kind == ScanFailure::Kind::enumerationRead && failure.path)
            failedPaths.push_back(*failure.path);
    }
    // The outcome goes in before the completion time, so a scan that counts as complete already
    // has its mode, full-walk date and failed paths for the next scan to use. Neither write is
    // caught: an error here reaches the caller and the scan stays incomplete.
    IncrementalScanStore::writeScanOutcome(store_, scanId, mode.kind, mode.baseScanId, mode.changedFolders,
                                           fullWalkAt, failedPaths);
    ScanSummaryStore::markScanComplete(store_, scanId, now());

    const double duration = durationSeconds(createdAt, now());
    reporter.complete(std::string(incremental ? "Scan updated" : "Scan complete") + " in " +
                      Format::duration(duration) + ": " + Format::counted(files, "{} file", "{} files") +
                      ", " + Format::bytes(totals.bytes));
    const std::string fallbackPart = mode.fallback ? " (" + mode.fallback->text() + ")" : "";
    Logger::scan().info(
        fmt::format("scan {}: {}{} in {:f} s", scanId, mode.summary(), fallbackPart, duration));

    // Filled by position, with n given twice, so a change to the order of the fields in
    // ScanWorkflowResult has to be followed here.
    return ScanWorkflowResult{scanId,       n,   n, m, apps, devCacheCount, totals.failures, duration,
                              totals.bytes, mode, files};
}

}  // namespace velmora
