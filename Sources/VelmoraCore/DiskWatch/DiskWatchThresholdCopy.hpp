// The labels of the disk watch's two limits: the free-space floor, the daily
// growth threshold and a bare limit value.
#pragma once

#include <cstdint>
#include <string>

namespace velmora::DiskWatchThresholdCopy {

// "Free space alert off" at 0 or less, else "Alert when less than 20 GB is free".
std::string floor(std::int64_t bytes);
// "Alert if it grows 30 GB in a day".
std::string growth(std::int64_t bytes);
// The byte figure above 0, else "Off".
std::string value(std::int64_t bytes);

}  // namespace velmora::DiskWatchThresholdCopy
