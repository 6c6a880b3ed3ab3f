// Why a growth attribution's folders come from the usual places instead of the replayed file-system event
// history. Stored as its case name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class AttributionFallbackReason {
    noCursor,
    volumeChanged,
    mustScanSubDirs,
    idsWrapped,
    rootChanged,
    noHistoryDone,
    journalFailed,
    journalEmpty,
};

inline constexpr std::array<AttributionFallbackReason, 8> allAttributionFallbackReasons{
    AttributionFallbackReason::noCursor,        AttributionFallbackReason::volumeChanged,
    AttributionFallbackReason::mustScanSubDirs, AttributionFallbackReason::idsWrapped,
    AttributionFallbackReason::rootChanged,     AttributionFallbackReason::noHistoryDone,
    AttributionFallbackReason::journalFailed,   AttributionFallbackReason::journalEmpty};

std::string_view rawValue(AttributionFallbackReason value);
// Exact match of a stored text; any other text gives nothing.
std::optional<AttributionFallbackReason> attributionFallbackReasonFromRaw(std::string_view text);

}  // namespace velmora
