/*
 * Decides the Overview page's mode and words its header, and supplies the empty overview's texts.
 * make returns early, from the least known to the most: no scan id, a running scan, an id not in
 * the list, and last a known scan. Only that last case calls scanKind for the phrase in brackets.
 * The rest are small text helpers over the Quick Scan's roots.
 */
#include "Features/Overview/OverviewPageContent.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "Design/Formatting/Formatting.hpp"
#include "Model/L10n.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora {

std::string OverviewPageContent::shortId(const std::string& scanId) {
    // An id shorter than 8 characters is kept whole, and an empty one stays empty.
    std::string id = scanId.substr(0, 8);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // may hold.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

std::string OverviewPageContent::scanKind(const ScanSummary& summary, const Inputs& inputs) {
    // Repeated roots count once: /a, /b, /a gives "2 roots", and /a twice can still be a folder
    // scan.
    const std::set<std::string> distinct(summary.rootPaths.begin(), summary.rootPaths.end());
    if (summary.rootPaths.empty()) return "legacy scan";
    const bool quick = inputs.quickRoots ? VelmoraAppState::isQuickScan(summary.rootPaths, *inputs.quickRoots)
                                         : VelmoraAppState::isQuickScan(summary.rootPaths);
    // The order decides the phrase: roots that match the Quick Scan are called that even if they
    // would also fit a drive, and a lone root is a folder only after the drive check fails.
    if (quick) return "quick scan";
    if (const auto drive = ScanDriveResolver::drive(summary.rootPaths, inputs.mountedVolumes, inputs.home))
        return "scan of the drive " + drive->name;
    if (distinct.size() == 1) return "folder scan of " + abbreviateHome(*distinct.begin(), inputs.home);
    return std::to_string(distinct.size()) + " roots";
}

OverviewPageContent OverviewPageContent::make(const Inputs& inputs) {
    OverviewPageContent content;
    // Running is tested first, so a new scan hides older results.
    content.mode = inputs.running ? Mode::scanning : inputs.currentScanId ? Mode::results : Mode::empty;
    const std::string& volume = inputs.volumeName;
    // This return also guards the id, which is read without a further check below.
    if (!inputs.currentScanId) {
        content.subtitle = "No scan yet";
        content.info = L10n::tr("Run a quick scan to see where your bytes live on {}.", volume);
        return content;
    }
    const std::string id = shortId(*inputs.currentScanId);
    if (inputs.running) {
        content.subtitle = L10n::tr("Indexing {} \u00B7 scan {}", volume, id);
        content.info =
            L10n::tr("Indexing {} as scan {}. Results appear here when the scan finishes.", volume, id);
        return content;
    }
    content.subtitle = volume + " \u00B7 scan " + id;
    const auto found = std::find_if(inputs.scans.begin(), inputs.scans.end(), [&](const ScanSummary& scan) {
        return scan.scanId == *inputs.currentScanId;
    });
    // The list may not hold the current scan; the text then leaves out the kind and date instead
    // of guessing them.
    if (found == inputs.scans.end()) {
        content.info = L10n::tr("Where your bytes live on {}, from scan {}.", volume, id);
        return content;
    }
    std::string details = scanKind(*found, inputs);
    if (found->createdAt) details += ", " + formatShortDate(*found->createdAt);
    content.info = "Where your bytes live on " + volume + ", from scan " + id + " (" + details + ").";
    return content;
}

std::string OverviewPageContent::quickScanLine(const std::vector<std::string>& quickRoots) {
    return quickRoots.size() > 1 ? L10n::tr("Home and Applications") : L10n::tr("Your home folder");
}

std::string OverviewPageContent::scansInfo(const std::vector<std::string>& quickRoots) {
    std::string folders;
    // Starts at 1 because the sentence already names the home folder, the first root. A second
    // root /Applications adds " and /Applications"; with one root or none, nothing is added.
    for (std::size_t i = 1; i < quickRoots.size(); ++i) folders += " and " + quickRoots[i];
    return L10n::tr(
        "Quick Scan reads your home folder{}, usually in a few minutes. Scan a Folder indexes one "
        "folder you pick. Scans only read; reclaiming is always previewed and goes to the Trash.",
        folders);
}

}  // namespace velmora
