/*
 * Maps sample sources to their stored names and back; the parser compares against rawValue, so
 * each name is spelled in one place.
 */
#include "DiskWatch/VolumeSampleSource.hpp"

namespace velmora {

std::string_view rawValue(VolumeSampleSource source) {
    switch (source) {
        case VolumeSampleSource::launch:
            return "launch";
        case VolumeSampleSource::timer:
            return "timer";
        case VolumeSampleSource::wake:
            return "wake";
        case VolumeSampleSource::scanEnd:
            return "scanEnd";
        case VolumeSampleSource::debug:
            return "debug";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "debug";
}

std::optional<VolumeSampleSource> volumeSampleSourceFromRaw(std::string_view text) {
    for (auto source : allVolumeSampleSources) {
        if (rawValue(source) == text) return source;
    }
    return std::nullopt;
}

}  // namespace velmora
