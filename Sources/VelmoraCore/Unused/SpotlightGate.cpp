#include "Unused/SpotlightGate.hpp"

namespace velmora::SpotlightGate {

Result read(const std::vector<std::string>& paths, const std::string& volumeOf, const std::string& what,
            const UnusedContext& context, const PlatformWords& words) {
    if (paths.empty()) return {};
    const auto& spotlight = *context.env.spotlight;
    if (spotlight.indexingState(volumeOf) == SpotlightIndexState::disabled) {
        return {{},
                UnusedSourceNote{words.adapt("Spotlight"), UnusedSourceNote::Status::unavailable,
                                 words.adapt("Spotlight indexing is off for the disk holding " + what +
                                             ", so none of them is marked as never opened. Turn indexing on "
                                             "and refresh.")}};
    }
    Result result{spotlight.info(paths), std::nullopt};
    if (paths.size() < noteMinimumPaths) return result;
    for (const auto& [path, info] : result.info) {
        if (info.isIndexed()) return result;
    }
    result.note = UnusedSourceNote{
        words.adapt("Spotlight"), UnusedSourceNote::Status::unavailable,
        words.adapt(
            "Spotlight has no usage records for " + what +
            " (indexing off, excluded in Spotlight settings, or still rebuilding), so none of them is "
            "marked as never opened.")};
    return result;
}

}  // namespace velmora::SpotlightGate
