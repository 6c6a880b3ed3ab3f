// A point in time as the core keeps it: microseconds since the Unix epoch in
// UTC, wide enough to hold the first moment of the year 1 ("distant past"),
// which stands in for a date the file system did not give.
#pragma once

#include <chrono>

namespace velmora {

using Date = std::chrono::sys_time<std::chrono::microseconds>;

// 0001-01-01 00:00:00 UTC.
inline constexpr Date distantPast() {
    return Date{std::chrono::seconds{-62135596800LL}};
}

// Now, by the system clock.
inline Date currentDate() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// A date from seconds and nanoseconds since the Unix epoch.
inline constexpr Date dateFromUnix(long long seconds, long long nanoseconds) {
    return Date{std::chrono::seconds{seconds}} +
           std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds{nanoseconds});
}

}  // namespace velmora
