// The scans the disk watch reads.
#include "Services/Watch/DiskWatchScans.hpp"

#include <algorithm>
#include <exception>
#include <vector>

#include "DiskWatch/GrowthEvent.hpp"
#include "IndexStore/DefaultScanPolicy.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora::DiskWatchScans {

namespace {

// When a scan's figures were taken: its completion, else its start.
std::optional<Date> takenAt(const ScanSummary& scan) {
    return scan.completedAt ? scan.completedAt : scan.createdAt;
}

bool completeBy(const ScanSummary& scan, Date time) {
    const auto at = takenAt(scan);
    // A scan with neither time never qualifies; one taken exactly at the given time does.
    return scan.isComplete() && at && *at <= time;
}

}  // namespace

bool onDrive(const VelmoraAppState& state, const ScanSummary& scan) {
    return ScanDriveResolver::drive(scan.rootPaths, state.mountedVolumes(), state.home()).has_value();
}

std::optional<std::string> comparedWith(IndexStore& store, const std::optional<std::string>& offered,
                                        const GrowthEvent& event, const std::string& home) {
    // Growth is measured from the baseline sample, so the window begins there. An event without a
    // baseline begins when it was opened.
    const Date windowStart = event.baseline ? event.baseline->takenAt : event.openedAt;
    std::vector<ScanSummary> scans;
    try {
        scans = ScanSummaryStore::allScans(store);
    } catch (const std::exception&) {
        return offered;
    }
    if (offered) {
        const auto found = std::find_if(scans.begin(), scans.end(),
                                        [&](const ScanSummary& scan) { return scan.scanId == *offered; });
        // An offered scan that is missing from the list, incomplete or too late falls through to
        // the search. With a baseline at 10:00 and an offered scan completed at 11:00, a home scan
        // completed at 09:00 is returned instead.
        if (found != scans.end() && completeBy(*found, windowStart)) return offered;
    }
    // The list is newest first: the first that qualifies is the newest.
    for (const auto& scan : scans) {
        // A scan of some other folder is passed over even if it is early enough, as it could not
        // show what changed in the home.
        if (completeBy(scan, windowStart) && DefaultScanPolicy::rootsCover(scan.rootPaths, home))
            return scan.scanId;
    }
    return offered;
}

}  // namespace velmora::DiskWatchScans
