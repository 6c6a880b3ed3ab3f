// A moment as unused detection handles it: the system clock's time point.
// Its stored JSON form is a number of seconds since 2001-01-01 00:00:00 UTC
// (see UnusedJSON).
#pragma once

#include <chrono>

namespace velmora {

using UnusedDate = std::chrono::system_clock::time_point;

}  // namespace velmora
