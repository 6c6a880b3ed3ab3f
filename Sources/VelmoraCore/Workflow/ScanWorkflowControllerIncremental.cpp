// The change-history mark and the decision between patching an earlier scan
// and walking everything. Until incremental rescans are built, the workflow
// takes no mark, so no scan carries one and every scan is a full walk; the
// answer still names the reason, as the scan log and the scan status show it.
#include <set>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {

namespace {

std::set<std::string> normalizedSet(const std::vector<std::string>& paths) {
    std::set<std::string> set;
    for (const auto& p : paths) set.insert(ScanWorkflowController::normalizedRoot(p));
    return set;
}

}  // namespace

std::optional<FSEventsCursor> ScanWorkflowController::captureCursor(const std::vector<std::string>&) const {
    return std::nullopt;
}

ScanWorkflowController::IncrementalAttempt ScanWorkflowController::prepareIncremental(
    const std::string& scanId, const std::vector<std::string>& rootPaths, const std::vector<std::string>&,
    const std::optional<FSEventsCursor>&, ScanRequest request, ScanParallelism, const ScanSkipList&,
    ScanProgressReporter&, bool) {
    if (request == ScanRequest::fullRescan || !options_.enabled) {
        return {IncrementalFallback::of(IncrementalFallback::Kind::requested)};
    }
    std::vector<ScanSummary> scans;
    try {
        scans = ScanSummaryStore::allScans(store_);
    } catch (...) {
    }
    const auto wanted = normalizedSet(rootPaths);
    for (const auto& scan : scans) {
        if (scan.scanId == scanId || !scan.isComplete() || scan.recordCount <= 0) continue;
        if (normalizedSet(scan.rootPaths) == wanted) {
            // An earlier scan exists, but no scan has the change-history
            // mark a patch starts from.
            return {IncrementalFallback::of(IncrementalFallback::Kind::baseWithoutCursor)};
        }
    }
    return {IncrementalFallback::of(IncrementalFallback::Kind::noBaseScan)};
}

}  // namespace velmora
