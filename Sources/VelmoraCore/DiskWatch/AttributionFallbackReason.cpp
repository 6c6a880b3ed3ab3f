/*
 * Converts fallback reasons to their stored names and back, with the switch as the single source
 * of the spelling.
 */
#include "DiskWatch/AttributionFallbackReason.hpp"

namespace velmora {

std::string_view rawValue(AttributionFallbackReason value) {
    switch (value) {
        case AttributionFallbackReason::noCursor:
            return "noCursor";
        case AttributionFallbackReason::volumeChanged:
            return "volumeChanged";
        case AttributionFallbackReason::mustScanSubDirs:
            return "mustScanSubDirs";
        case AttributionFallbackReason::idsWrapped:
            return "idsWrapped";
        case AttributionFallbackReason::rootChanged:
            return "rootChanged";
        case AttributionFallbackReason::noHistoryDone:
            return "noHistoryDone";
        case AttributionFallbackReason::journalFailed:
            return "journalFailed";
        case AttributionFallbackReason::journalEmpty:
            return "journalEmpty";
    }
    // Reached only by a value that is none of the enumerators, for example one cast from an
    // integer.
    return {};
}

std::optional<AttributionFallbackReason> attributionFallbackReasonFromRaw(std::string_view text) {
    // The lookup walks the array, so a new reason must be added there as well as to the switch, or
    // its stored name can't be read back.
    for (auto value : allAttributionFallbackReasons) {
        if (rawValue(value) == text) return value;
    }
    return std::nullopt;
}

}  // namespace velmora
