/*
 * Takes the children of Downloads from the scan's index, keeps the largest visible ones, asks the
 * Spotlight gate about them in one call and proposes each remaining file for the Trash with the
 * signals found. Filtering and cutting come before the gate, so only paths that can still become
 * candidates are looked up. Files with signs of use are proposed as well, since nothing is weighed
 * here.
 */
#include "Unused/Collectors/DownloadsCollector.hpp"

#include <algorithm>
#include <chrono>

#include "Model/DescribeError.hpp"
#include "Unused/Collectors/FileCandidates.hpp"
#include "Unused/SpotlightGate.hpp"
#include "Unused/SpotlightSignal.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

// 365 days of 86,400 seconds.
constexpr double oneYear = 31'536'000.0;

// A path without a slash is returned whole.
std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Content types the system presents as one file although they are folders.
bool isPackageType(const std::optional<std::string>& type) {
    return type && (*type == "com.apple.package" || *type == "com.apple.application-bundle");
}

}  // namespace

UnusedCollection DownloadsCollector::collect(const UnusedContext& context) const {
    const std::string folder = context.home() + "/Downloads";
    const auto& limits = context.thresholds();
    std::vector<UnusedIndexEntry> children;
    // An index that cannot be read becomes a note, so the failure does not leave this collector as
    // an exception.
    try {
        children = context.index->unusedChildren(context.scanId, folder);
    } catch (...) {
        return {{},
                {UnusedSourceNote{
                    name(), UnusedSourceNote::Status::failed,
                    "Could not read Downloads from the index: " + describeError(std::current_exception())}},
                std::nullopt};
    }
    // An empty answer can mean an empty folder or one the scan did not cover, so the disk is
    // asked. Only a visible file there leads to the note; dot files alone, or a folder that cannot
    // be listed, give an empty result.
    if (children.empty()) {
        std::vector<std::string> names;
        try {
            names = context.env.fileSystem->contentsOfDirectory(folder);
        } catch (...) {
            return {};
        }
        const bool visible = std::any_of(names.begin(), names.end(),
                                         [](const std::string& name) { return !name.starts_with("."); });
        if (!visible) return {};
        return {{},
                {UnusedSourceNote{
                    name(), UnusedSourceNote::Status::permissionDenied,
                    "This scan has no files from Downloads. Grant Velmora access to Downloads (or Full "
                    "Disk Access) and rescan."}},
                std::nullopt};
    }

    std::vector<UnusedIndexEntry> kept;
    // Kept entries are moved out, so `children` must not be read after this loop. A file of
    // exactly the minimum size stays.
    for (auto& child : children) {
        if (lastComponent(child.path).starts_with(".") || child.allocSize < limits.downloadMinBytes) continue;
        kept.push_back(std::move(child));
    }
    // The largest come first so that the cut below drops the smallest; equal sizes keep the
    // index's order.
    std::stable_sort(kept.begin(), kept.end(), [](const UnusedIndexEntry& a, const UnusedIndexEntry& b) {
        return a.allocSize > b.allocSize;
    });
    // A negative limit counts as 0, because converted directly to an unsigned size it would become
    // huge and cut nothing.
    if (kept.size() > static_cast<std::size_t>(std::max<std::int64_t>(limits.downloadCandidateLimit, 0))) {
        kept.resize(static_cast<std::size_t>(std::max<std::int64_t>(limits.downloadCandidateLimit, 0)));
    }

    std::vector<std::string> paths;
    for (const auto& entry : kept) paths.push_back(entry.path);
    auto gate = SpotlightGate::read(paths, folder, "files in Downloads", context);
    UnusedCollection collection;
    if (gate.note) collection.notes.push_back(*gate.note);

    const UnusedDate now = context.now();
    for (const auto& entry : kept) {
        // Stopping keeps the candidates built so far.
        if (context.stopRequested()) break;
        std::optional<SpotlightInfo> info;
        if (const auto found = gate.info.find(entry.path); found != gate.info.end()) info = found->second;
        // A folder passes only when its record says it is a package, so without Spotlight
        // information every folder is left out.
        if (entry.isDirectory && !(info && isPackageType(info->contentType))) continue;

        std::vector<UnusedSignal> signals;
        if (auto usage = SpotlightSignal::usage(info, limits.documentNotOpenedDays, context)) {
            signals.push_back(std::move(*usage));
        }
        if (const auto added = FileCandidates::addedAt(info, entry)) {
            // With an age limit below a year, an old file first gives a weak sign and becomes a
            // strong one after 365 days. For a file within the limit the value is ignored.
            const bool strong = std::chrono::duration<double>(now - *added).count() > oneYear;
            signals.push_back(FileCandidates::added(*added, context.isOlder(*added, limits.downloadAgeDays),
                                                    "Added " + UnusedFormat::day(*added, now), strong, now));
        }
        if (auto origin = SpotlightSignal::whereFrom(info)) signals.push_back(std::move(*origin));
        collection.candidates.push_back(
            FileCandidates::trashCandidate(entry, UnusedKind::neverOpenedDownload, std::move(signals)));
    }
    return collection;
}

}  // namespace velmora
