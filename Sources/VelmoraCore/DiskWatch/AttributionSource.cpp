/*
 * Converts attribution sources to their stored names and back, the reverse lookup comparing
 * against the names the switch gives.
 */
#include "DiskWatch/AttributionSource.hpp"

namespace velmora {

std::string_view rawValue(AttributionSource value) {
    switch (value) {
        case AttributionSource::journal:
            return "journal";
        case AttributionSource::hotFolder:
            return "hotFolder";
        case AttributionSource::devCache:
            return "devCache";
    }
    return {};
}

std::optional<AttributionSource> attributionSourceFromRaw(std::string_view text) {
    // A source absent from this list could be written but not read back.
    for (auto value : allAttributionSources) {
        if (rawValue(value) == text) return value;
    }
    return std::nullopt;
}

}  // namespace velmora
