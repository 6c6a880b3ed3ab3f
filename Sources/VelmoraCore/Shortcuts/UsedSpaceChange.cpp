// The day count of a used-space change.
#include "Shortcuts/UsedSpaceChange.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velmora {

std::int64_t UsedSpaceChange::days() const {
    const double seconds = std::chrono::duration<double>(until - since).count();
    // std::round rounds halves away from zero.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(seconds / 86400.0)));
}

}  // namespace velmora
