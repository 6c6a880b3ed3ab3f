// The disk meter of the tray panel: the volume's used space split by the file
// categories of the last scan, scaled down (never up) to the used space, with
// the rest as one segment without category.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "DiskWatch/DiskMeterSegment.hpp"
#include "Model/Category.hpp"

namespace velmora::DiskMeter {

// The segments in `order`, then the remainder; they add up to the used space.
std::vector<DiskMeterSegment> segments(std::int64_t usedBytes,
                                       const std::vector<std::pair<Category, std::int64_t>>& rollup,
                                       const std::vector<Category>& order);

}  // namespace velmora::DiskMeter
