/*
 * Resolves the bucket size from an automatic value and an optional pin, and words the control's
 * help to match.
 */
#include "Features/TimeRange/TimelineGranularity.hpp"

#include <unicode/locid.h>

#include "DateRange/GranularityBucket.hpp"
#include "Model/L10n.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora::TimelineGranularity {

DateBucketGranularity shown(DateBucketGranularity automatic, std::optional<DateBucketGranularity> pinned) {
    return pinned.value_or(automatic);
}

std::optional<DateBucketGranularity> pick(DateBucketGranularity automatic, DateBucketGranularity picked) {
    // With week automatic, picking week leaves no pin, so the size follows when a longer range
    // makes month automatic.
    if (picked == automatic) return std::nullopt;
    return picked;
}

std::string help(DateBucketGranularity automatic, std::optional<DateBucketGranularity> pinned,
                 const std::string& locale) {
    if (!pinned) return L10n::tr("Bucket size (auto from the range)");
    // Names the automatic size, not the pinned one, as picking that clears the pin.
    return L10n::tr("Bucket size (pinned; pick {} for auto)",
                    UnicodeText::titled(noun(automatic), icu::Locale(locale.c_str())));
}

}  // namespace velmora::TimelineGranularity
