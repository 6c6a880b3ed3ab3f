// Dates as the calendar takes them: seconds since 1970 as a floating-point
// number, with microseconds kept.
#pragma once

#include <chrono>
#include <cmath>

#include "Model/Date.hpp"

namespace velmora {

inline double secondsSince1970(Date date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

inline Date dateFromSeconds(double seconds) {
    return Date{std::chrono::microseconds{std::llround(seconds * 1e6)}};
}

}  // namespace velmora
