// A megabyte and a gigabyte as the application counts sizes (decimal), for the suites' figures.
#pragma once

#include <cstdint>

namespace velmora::test {

inline constexpr std::int64_t MB = 1'000'000;
inline constexpr std::int64_t GB = 1'000'000'000;

}  // namespace velmora::test
