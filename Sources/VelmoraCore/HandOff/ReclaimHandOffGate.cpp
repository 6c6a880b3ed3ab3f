/*
 * Checks the blocking conditions in a fixed order, so a running cleanup is reported before an open
 * sheet, and both before the cool-down.
 */
#include "HandOff/ReclaimHandOffGate.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

std::optional<ReclaimHandOffRefusal> ReclaimHandOffGate::refusal(bool cleanupRunning, bool sheetOpen,
                                                                 const std::optional<Time>& lastDismissal,
                                                                 Time now) {
    if (cleanupRunning) return ReclaimHandOffRefusal::cleanupRunning();
    if (sheetOpen) return ReclaimHandOffRefusal::sheetOpen();
    if (!lastDismissal) return std::nullopt;
    const double elapsed = std::chrono::duration<double>(now - *lastDismissal).count();
    if (elapsed < 0 || elapsed >= cooldown.count()) return std::nullopt;
    // Rounds up to whole seconds: 18.4 elapsed leaves 41.6, reported as 42. At exactly 60 the
    // proposal may already open.
    const auto left = static_cast<std::int64_t>(std::ceil(cooldown.count() - elapsed));
    return ReclaimHandOffRefusal::coolingDown(std::max<std::int64_t>(1, left));
}

}  // namespace velmora
