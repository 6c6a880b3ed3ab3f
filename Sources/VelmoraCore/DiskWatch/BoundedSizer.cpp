// The bounded folder sizer over the bulk directory walker.
#include "DiskWatch/BoundedSizer.hpp"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/BulkFileEnumerator.hpp"
#include "ScanEngine/HardLinkDeduper.hpp"

namespace velmora {

namespace {

std::optional<std::string> resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

// What the index records for one entry: a folder's own blocks are left out,
// or every unchanged folder would look like growth.
std::int64_t counted(const FileEnumeratorEntry& entry) {
    return entry.isDirectory ? 0 : entry.allocSize;
}

}  // namespace

BoundedSizer::BoundedSizer(int checkInterval, Clock clock)
    : checkInterval_(checkInterval < 1 ? 1 : checkInterval), clock_(std::move(clock)) {}

BoundedSizer::Clock BoundedSizer::systemClock() {
    return [] {
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    };
}

std::string BoundedSizer::normalize(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return "/";
    return path;
}

BoundedSizeResult BoundedSizer::size(const std::string& path, Date deadline,
                                     const std::set<std::string>& excluding) const {
    BoundedSizeResult result;
    const auto root = BulkFileEnumerator{}.entry(path, {});
    if (!root) return result;
    result.exists = true;
    result.items = 1;
    result.bytes = counted(*root);
    // A file or a link (never followed) is measured at once, deadline or not.
    if (!root->isDirectory) return result;
    if (clock_() >= deadline) {
        result.truncated = true;
        return result;
    }

    std::vector<std::string> skipped;
    for (const auto& excluded : excluding) {
        skipped.push_back(normalize(excluded));
        // The walker reports entries below the root's resolved form, so an
        // exclusion given through a link must match in that form too.
        skipped.push_back(normalize(resolved(excluded).value_or(excluded)));
    }
    const ScanSkipList skip(skipped);

    HardLinkDeduper links;
    if (root->linkCount > 1) links.isDuplicate(root->fileResourceIdentifier, root->linkCount);
    int sinceClock = 0;
    bool stopped = false;
    const WalkStopTest shouldStop = [&] {
        if (++sinceClock < checkInterval_) return false;
        sinceClock = 0;
        if (clock_() < deadline) return false;
        stopped = true;
        return true;
    };
    // Only allocated blocks count here: opening every file to ask whether it
    // shares blocks would make the walk several times slower on XFS and btrfs.
    const BulkFileEnumerator walker(skip, BulkFileEnumerator::SharedBlocks::notAsked);
    walker.enumerate(path, {}, shouldStop, [&](FileEnumeratorEntry&& entry) {
        // The walker drops skipped folders; an excluded file goes here.
        if (!entry.isDirectory && skip.skips(entry.path)) return;
        if (links.isDuplicate(entry.fileResourceIdentifier, entry.linkCount)) return;
        result.bytes += counted(entry);
        result.items += 1;
    });
    result.truncated = stopped;
    return result;
}

}  // namespace velmora
