// Runs one scan from the caller's roots to a complete scan in the index:
// checks and normalises the roots, checks the volume scope, records the scan,
// decides between patching an earlier scan and a full walk, then counts the
// classification, adds up space per application and per folder, runs the
// developer-cache detectors and writes the outcome and the completion time.
// Everything it does reaches the caller as progress events. A run that ends
// early leaves its scan without a completion time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "ChangeJournal/FSEventsCursor.hpp"
#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanCursor.hpp"
#include "Model/IncrementalFallback.hpp"
#include "Model/ScanFailure.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/Incremental/IncrementalScanner.hpp"
#include "ScanEngine/Incremental/ScanRequest.hpp"
#include "ScanEngine/ScanParallelism.hpp"
#include "ScanEngine/ScanWalker.hpp"
#include "Volumes/MountedVolumeReading.hpp"
#include "Workflow/IncrementalOptions.hpp"
#include "Workflow/ScanSizeEstimate.hpp"
#include "Workflow/ScanWorkflowClassification.hpp"
#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

class DirectoryRollupFeed;
class ScanProgressReporter;

class ScanWorkflowController final {
public:
    using DetectorFactory = std::function<DevCacheDetectorList(const std::string& scanId)>;
    using Progress = std::function<void(const ScanWorkflowProgress&)>;

    // What a full walk or an incremental update leaves in the scan.
    struct WalkTotals {
        long long records = 0;
        long long bundleIdRecords = 0;
        std::int64_t bytes = 0;
        std::vector<ScanFailure> failures;  // in the order met
        long long files = 0;                // the records that are not folders

        bool operator==(const WalkTotals&) const = default;
    };

    // A prepared incremental rescan: the base scan it copies, the scanner
    // that read the changes and will write them, and what it found.
    struct IncrementalRun {
        ScanCursor base;
        long long baseRecords = 0;
        std::int64_t baseBytes = 0;
        std::unique_ptr<IncrementalScanner> scanner;
        IncrementalScanner::Patch patch;
        long long plannedFolders = 0;
    };

    // The answer of the incremental preparation: a run ready to apply, or
    // the reason the scan walks everything.
    struct IncrementalAttempt {
        std::optional<IncrementalRun> run;
        IncrementalFallback fallback;

        bool ready() const { return run.has_value(); }
        static IncrementalAttempt fallbackTo(IncrementalFallback reason) {
            return {std::nullopt, std::move(reason)};
        }
        static IncrementalAttempt fallbackTo(IncrementalFallback::Kind kind) {
            return fallbackTo(IncrementalFallback::of(kind));
        }
    };

    using Clock = std::function<Date()>;

    // Without a detector factory the standard detectors run (none for a
    // drive); without a skip list the user's skipped folders are used.
    ScanWorkflowController(
        IndexStore& store, std::shared_ptr<FSEventsJournalReading> journal, ScanWalker walker,
        IncrementalOptions options, std::optional<DetectorFactory> detectors,
        std::optional<ScanSkipList> skip, std::shared_ptr<const MountedVolumeReading> volumes,
        ScanWorkflowClassification classification = ScanWorkflowClassification::standard());

    // The home folder, then each folder of applications shared by every user
    // ("/Applications"; on Linux the system Flatpak installation's "app"
    // folder). Callers scan those that exist.
    static std::vector<std::string> quickScanRoots(
        const PlatformPathRules& rules = PlatformPathRules::system());

    // Runs the whole pipeline for the roots. Throws ScanWorkflowError (no
    // root left, or a root whose path holds a line feed), the scope's
    // ScanRootRefusal, ScanVolumeError when the drive went away,
    // CancellationError once `stop` is requested, and IndexStoreError.
    ScanWorkflowResult runFullPipeline(const std::string& scanId, const std::vector<std::string>& roots,
                                       ScanParallelism parallelism, std::optional<ScanSizeEstimate> estimate,
                                       ScanRequest request, const Progress& progress,
                                       std::stop_token stop = {});
    // One root, no estimate, the request automatic.
    ScanWorkflowResult runFullPipeline(const std::string& scanId, const std::string& root,
                                       ScanParallelism parallelism, const Progress& progress,
                                       std::stop_token stop = {});

    // The comparison form of a root path: absolute, dot segments resolved,
    // trailing "/" removed.
    static std::string normalizedRoot(const std::string& path);

    // The clock that dates scans and ages their bases (the system clock
    // unless a test sets another).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The row limit of a patch over a base of `baseRecords` rows.
    static long long rowLimit(const IncrementalOptions& options, long long baseRecords);

private:
    struct RunState;

    // The change-history mark of the roots; none while no history is kept.
    std::optional<FSEventsCursor> captureCursor(const std::vector<std::string>& canonicalRoots) const;

    IncrementalAttempt prepareIncremental(const std::string& scanId,
                                          const std::vector<std::string>& rootPaths,
                                          const std::vector<std::string>& canonicalRoots,
                                          const std::optional<FSEventsCursor>& cursor, ScanRequest request,
                                          ScanParallelism parallelism, const ScanSkipList& skip,
                                          ScanProgressReporter& reporter, bool stopsOnCancel,
                                          std::stop_token stop);
    WalkTotals applyIncremental(IncrementalRun& run, const std::string& scanId,
                                ScanProgressReporter& reporter, std::stop_token stop);
    Date now() const;
    // The scan's records that are not folders, as its banner counts them;
    // `otherwise` when the index cannot tell.
    long long fileCount(const std::string& scanId, long long otherwise) const;

    WalkTotals walkRoots(const std::vector<std::string>& roots, const std::string& scanId,
                         ScanParallelism parallelism, const ScanSkipList& skip, const ScanSizeEstimate& size,
                         ScanProgressReporter& reporter, const std::optional<std::string>& note,
                         const std::vector<std::string>& skipNotes, bool stopsOnCancel,
                         const std::string& home, DirectoryRollupFeed* rollups, std::stop_token stop);

    std::vector<std::string> normalizeRoots(const std::vector<std::string>& roots) const;
    ScanSkipList skipList(const std::vector<std::string>& canonicalRoots,
                          const std::vector<std::string>& rootPaths,
                          const std::vector<std::string>& scopeSkips, std::size_t& applicableCount) const;
    DevCacheDetectorList detectors(const std::string& scanId, bool targetsDrive) const;

    IndexStore& store_;
    const std::shared_ptr<FSEventsJournalReading> journal_;  // read only by the incremental preparation
    const ScanWalker walker_;
    const IncrementalOptions options_;
    const std::optional<DetectorFactory> makeDetectors_;
    const std::optional<ScanSkipList> skipOverride_;
    const std::shared_ptr<const MountedVolumeReading> volumes_;
    const ScanWorkflowClassification classification_;
    Clock clock_;
};

}  // namespace velmora
