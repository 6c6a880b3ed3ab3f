// The bucket-size control of the Time Range histogram: it shows the pinned
// size, else the automatic one; picking the automatic size unpins.
#pragma once

#include <optional>
#include <string>

#include "DateRange/DateBucketGranularity.hpp"

namespace velmora {

namespace TimelineGranularity {

// The size the control shows.
DateBucketGranularity shown(DateBucketGranularity automatic, std::optional<DateBucketGranularity> pinned);
// The pin after a pick: none when the pick is the automatic size.
std::optional<DateBucketGranularity> pick(DateBucketGranularity automatic, DateBucketGranularity picked);
// "Bucket size (auto from the range)" or "Bucket size (pinned; pick Week for auto)".
std::string help(DateBucketGranularity automatic, std::optional<DateBucketGranularity> pinned,
                 const std::string& locale);

}  // namespace TimelineGranularity

}  // namespace velmora
