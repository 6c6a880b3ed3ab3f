/*
 * Looks up the Spotlight records of a set of paths and decides whether a note must say that their
 * use could not be judged. An empty set or a disabled index is settled before any record is read.
 * Otherwise the records are returned either way, and the count of paths without an indexed record
 * decides on the note.
 */
#include "Unused/SpotlightGate.hpp"

#include <algorithm>

namespace velmora::SpotlightGate {

namespace {

// The paths that no indexed record speaks for: their use is not judged.
std::size_t passedOver(const std::vector<std::string>& paths,
                       const std::map<std::string, SpotlightInfo>& info) {
    // A path absent from the map counts the same as one present but not indexed.
    return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [&](const std::string& path) {
        const auto found = info.find(path);
        return found == info.end() || !found->second.isIndexed();
    }));
}

}  // namespace

Result read(const std::vector<std::string>& paths, const std::string& volumeOf, const std::string& what,
            const UnusedContext& context, const PlatformWords& words) {
    if (paths.empty()) return {};
    const auto& spotlight = *context.env.spotlight;
    // Only the disabled state ends here, with an empty info map; any other goes on to the records.
    if (spotlight.indexingState(volumeOf) == SpotlightIndexState::disabled) {
        return {{},
                UnusedSourceNote{words.adapt("Spotlight"), UnusedSourceNote::Status::unavailable,
                                 words.adapt("Spotlight indexing is off for the disk holding " + what +
                                             ", so none of them is marked as never opened. Turn indexing on "
                                             "and refresh.")}};
    }
    Result result{spotlight.info(paths), std::nullopt};
    const std::size_t unjudged = passedOver(paths, result.info);
    // Here one unjudged path is enough for the note, and noteMinimumPaths does not apply.
    if (!spotlight.hasSearch()) {
        // Without desktop search the kinds that need its evidence cannot be
        // decided at all, which the page says rather than staying silent.
        if (unjudged > 0) {
            result.note = UnusedSourceNote{words.adapt("Spotlight"), UnusedSourceNote::Status::unavailable,
                                           "Linux has no desktop search that records when " + what +
                                               " were opened, so none of them is marked as unused."};
        }
        return result;
    }
    // With search, a single indexed record suppresses the note: 39 unjudged of 40 paths return
    // without one, as does a set smaller than noteMinimumPaths.
    if (paths.size() < noteMinimumPaths || unjudged < paths.size()) return result;
    result.note = UnusedSourceNote{
        words.adapt("Spotlight"), UnusedSourceNote::Status::unavailable,
        words.adapt(
            "Spotlight has no usage records for " + what +
            " (indexing off, excluded in Spotlight settings, or still rebuilding), so none of them is "
            "marked as never opened.")};
    return result;
}

}  // namespace velmora::SpotlightGate
