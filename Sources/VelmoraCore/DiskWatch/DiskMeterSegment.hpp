// One segment of the tray panel's disk meter: the used bytes of one file
// category, or (without a category) the remainder no category explains.
#pragma once

#include <cstdint>
#include <optional>

#include "Model/Category.hpp"

namespace velmora {

struct DiskMeterSegment {
    std::optional<Category> category;
    std::int64_t bytes = 0;  // above 0

    bool operator==(const DiskMeterSegment&) const = default;
};

}  // namespace velmora
