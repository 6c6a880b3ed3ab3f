/*
 * Picks the best available measure of a scan's size before it starts: an earlier complete scan of
 * the same roots, then the used bytes of the drive or volume, and otherwise unknown.
 */
#include "Workflow/ScanSizeEstimate.hpp"

#include <filesystem>
#include <set>

namespace velmora {

namespace {

std::set<std::string> normalizedSet(const std::vector<std::string>& paths) {
    std::set<std::string> set;
    for (const auto& p : paths) set.insert(ScanSizeEstimate::normalize(p));
    return set;
}

}  // namespace

// Works on the text alone and does not resolve links: /a/b/../c/ becomes /a/c, and a lone slash
// stays.
std::string ScanSizeEstimate::normalize(const std::string& path) {
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

ScanSizeEstimate ScanSizeEstimate::make(const std::vector<std::string>& roots,
                                        const std::vector<ScanSummary>& scans,
                                        const std::optional<VolumeCapacity>& volume, const std::string& home,
                                        const std::optional<MountedVolume>& drive) {
    // As sets, roots match whatever their order or repeats.
    const auto wanted = normalizedSet(roots);

    const ScanSummary* best = nullptr;
    for (const auto& scan : scans) {
        if (!scan.isComplete() || scan.recordCount < 1) continue;
        if (normalizedSet(scan.rootPaths) != wanted) continue;
        const Date created = scan.createdAt.value_or(distantPast());
        // The newest scan wins; one without a date ranks as oldest.
        if (!best || created > best->createdAt.value_or(distantPast())) best = &scan;
    }
    if (best) return previousScan(best->recordCount, best->totalAllocSize);

    if (drive) {
        const std::int64_t used = drive->usedBytes();
        // The used bytes fit only a scan of the entire drive, so a folder on it stays unknown.
        if (wanted == std::set<std::string>{normalize(drive->path)} && used > 0) return volumeBytes(used);
        return unknown();
    }

    if (volume) {
        const std::int64_t used = volume->usedBytes().value_or(0);
        if (used > 0) {
            if (wanted.count("/")) return volumeBytes(used);
            const std::string normalHome = normalize(home);
            for (const auto& root : wanted) {
                // The added slash stops /Users/al from matching /Users/alex.
                if (root == normalHome || normalHome.rfind(root + "/", 0) == 0) {
                    // 500 GB used counts as 400 GB here.
                    return volumeBytes(static_cast<std::int64_t>(0.8 * static_cast<double>(used)));
                }
            }
            return unknown();
        }
    }
    return unknown();
}

}  // namespace velmora
