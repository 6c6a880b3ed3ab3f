// The calendar counts seconds as doubles, the core keeps dates in
// microseconds: the two conversions the Ask filters need between them.
#pragma once

#include <chrono>
#include <cmath>
#include <optional>

#include "Model/Date.hpp"

namespace velmora::calendar_moment {

inline double seconds(Date date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

// Nothing for a moment that is not finite or lies beyond what a date holds.
inline std::optional<Date> date(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e12) return std::nullopt;
    return Date{std::chrono::microseconds{std::llround(seconds * 1e6)}};
}

}  // namespace velmora::calendar_moment
