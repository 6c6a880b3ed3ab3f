// A span of time from `start` (included) to `end` (excluded).
#pragma once

#include "Model/Date.hpp"

namespace velmora {

struct DateInterval {
    Date start;
    Date end;

    bool operator==(const DateInterval&) const = default;
};

}  // namespace velmora
