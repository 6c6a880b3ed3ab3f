// Dotted version strings ("1.4.2", "2.0-beta3") read as lists of numbers and
// compared position by position, a missing position counting 0.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::AppVersion {

// The leading digits of each non-empty piece between dots; a piece without
// leading digits, or with more than a 64-bit integer holds, counts 0
// ("2.0-beta3" gives 2, 0; "1..5" gives 1, 5; "beta2" gives 0).
std::vector<std::int64_t> parts(std::string_view version);

// less when a comes before b: "1.9" before "1.10", "1.2" equal to "1.2.0".
std::strong_ordering compare(std::string_view a, std::string_view b);

}  // namespace velmora::AppVersion
