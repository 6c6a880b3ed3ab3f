// The compact byte figure every disk-watch text writes: "999 B", "1.5 KB",
// "12 KB", "-1.5 KB". Decimal units on ByteUnits' scaling, one decimal while
// below 10 (left out when it is zero), in the display locale's separator.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::GrowthExplainer {

// Never fails, also for the most negative count.
std::string shortBytes(std::int64_t bytes);

}  // namespace velmora::GrowthExplainer
