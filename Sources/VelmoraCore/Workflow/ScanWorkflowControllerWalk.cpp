// The full walk of a scan's roots: one root after another through the scan
// coordinator, which writes every entry as an annotated scan record (and,
// when given a feed, hands each written batch to the folder totals), with the
// walk's progress and log lines going to the scan's reporter.
#include <mutex>

#include "Model/ScanProgressFormat.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "StorageMap/DirectoryRollupFeed.hpp"
#include "Workflow/ScanProgressReporter.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {

namespace {

namespace Format = ScanProgressFormat;

// The highest counts the coordinator has reported for the root being walked.
class WalkCounter final {
public:
    // Reports may arrive late or out of order, so each count keeps the larger of the held and the
    // reported value: 500 files followed by 480 stays at 500. The two counts are raised
    // independently of each other.
    void raise(long long files, std::int64_t bytes) {
        std::lock_guard guard(lock_);
        files_ = std::max(files_, files);
        bytes_ = std::max(bytes_, bytes);
    }

    // The root's byte count; both counts start again from 0.
    std::int64_t takeBytes() {
        // Reading and resetting happen under one lock, so no report can slip in between and be
        // wiped without being counted.
        std::lock_guard guard(lock_);
        const auto bytes = bytes_;
        files_ = 0;
        bytes_ = 0;
        return bytes;
    }

private:
    std::mutex lock_;
    long long files_ = 0;
    std::int64_t bytes_ = 0;
};

// The tail of the opening log line, starting with its own comma so it can be glued to the folder
// names. With no usable estimate it is empty and the sentence simply ends after the names.
std::string sizeText(const ScanSizeEstimate& size) {
    switch (size.kind) {
        case ScanSizeEstimate::Kind::previousScan:
            return ", about " + Format::counted(size.records, "{} item", "{} items") + " (" +
                   Format::bytes(size.bytes) + ") last time";
        case ScanSizeEstimate::Kind::volumeBytes:
            return ", up to about " + Format::bytes(size.bytes) + " by disk usage";
        case ScanSizeEstimate::Kind::incremental:
        case ScanSizeEstimate::Kind::unknown:
            break;
    }
    return {};
}

double secondsSince(Date start) {
    return std::chrono::duration<double>(ScanProgressReporter::systemNow() - start).count();
}

}  // namespace

ScanWorkflowController::WalkTotals ScanWorkflowController::walkRoots(
    const std::vector<std::string>& roots, const std::string& scanId, ScanParallelism parallelism,
    const ScanSkipList& skip, const ScanSizeEstimate& size, ScanProgressReporter& reporter,
    const std::optional<std::string>& note, const std::vector<std::string>& skipNotes, bool stopsOnCancel,
    const std::string& home, DirectoryRollupFeed* rollups, std::stop_token stop) {
    std::vector<std::string> labels;
    std::string joined;
    // Labels keep the order of the roots, because the walk below looks them up by the same index.
    // An empty `joined` marks the first root, so three roots read as "A and B and C".
    for (const auto& root : roots) {
        labels.push_back(Format::path(root, home));
        joined += (joined.empty() ? "" : " and ") + labels.back();
    }

    reporter.resize(size);
    // The stage starts without a total, so its `fraction()` is absent: the number of rows is not
    // known before the walk ends.
    reporter.beginOnce(ScanWorkflowProgress::Phase::scanning, "Reading " + joined + sizeText(size),
                       ScanStageCount{0, std::nullopt, ScanStageCount::Unit::rows, 0});
    if (note) reporter.step(*note, ScanLogLine::Kind::step);
    for (const auto& skipNote : skipNotes) reporter.step(skipNote, ScanLogLine::Kind::step);

    WalkCounter counter;
    // Stays null when no factory is set, and the coordinator is then built with a null annotator.
    // One annotator serves all the roots.
    std::shared_ptr<const ScanRecordAnnotator> annotator;
    if (classification_.makeAnnotator) annotator = classification_.makeAnnotator();
    ScanCoordinator coordinator(store_, 1000, annotator, walker_, skip, {});
    // The callback holds the bare pointer, so the feed must outlive the coordinator's runs. The
    // batch is moved into the feed and cannot be used by the callback afterwards.
    if (rollups != nullptr) {
        coordinator.setRowsWritten([rollups](std::vector<ScanRecord>&& records, std::int64_t firstRowId) {
            rollups->add(std::move(records), firstRowId);
        });
    }
    WalkTotals totals;

    const auto n = roots.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Cancelling between two roots throws whatever `stopsOnCancel` says, and the totals
        // gathered so far are lost with the exception.
        if (stop.stop_requested()) throw CancellationError();
        const Date rootStart = ScanProgressReporter::systemNow();
        reporter.step(
            "Reading " + labels[i] + " (" + std::to_string(i + 1) + " of " + std::to_string(n) + ")",
            ScanLogLine::Kind::step);
        // The coordinator's reports start again for each root, so the finished roots are added as
        // a base: with 1,000 records before, a report of 200 files is shown as 1,200.
        const long long recordsBefore = totals.records;
        const std::int64_t bytesBefore = totals.bytes;
        const ScanResult result = coordinator.runScan(
            scanId, roots[i], parallelism, stopsOnCancel, stop, [&](const ScanProgress& p) {
                // The root's byte count comes from these reports; the result below supplies the
                // records, files and failures.
                counter.raise(p.filesIndexed, p.bytesIndexed);
                reporter.walk(recordsBefore + p.filesIndexed, bytesBefore + p.bytesIndexed);
            });
        // Has to follow `runScan` and precede the next root. Without the reset, a second root of 3
        // MB after a first of 5 MB would still count as 5 MB.
        const std::int64_t rootBytes = counter.takeBytes();
        totals.records += result.recordsWritten;
        totals.bundleIdRecords += result.bundleIdRecords;
        totals.bytes += rootBytes;
        totals.failures.insert(totals.failures.end(), result.failures.begin(), result.failures.end());
        // Files as the scan's banner counts them: its regular files.
        const long long filesBefore = totals.files;
        totals.files += result.filesWritten;
        // Replaces the running estimate with the records really written, which becomes the base
        // for the next root.
        reporter.walk(totals.records, totals.bytes);
        reporter.step("Finished " + labels[i] + ": " +
                          Format::counted(totals.files - filesBefore, "{} file", "{} files") + ", " +
                          Format::bytes(rootBytes) + " in " + Format::duration(secondsSince(rootStart)),
                      ScanLogLine::Kind::step);
        reporter.failures(result.failures);
    }

    reporter.walkFinished(totals.records);
    // The closing line counts files, while `walkFinished` above gets the number of records.
    reporter.finish({ScanProgressEstimator::Step::walk},
                    "Read " + Format::counted(totals.files, "{} file", "{} files") + " (" +
                        Format::bytes(totals.bytes) + ") in " +
                        Format::counted(n, "{} folder", "{} folders"));
    return totals;
}

}  // namespace velmora
