// Whether an agent's proposal may open now: never while a cleanup runs or a
// sheet is open, and not within a minute after the user closed the last
// proposal without running it.
#pragma once

#include <chrono>
#include <optional>

#include "HandOff/ReclaimHandOffRefusal.hpp"

namespace velmora {

namespace ReclaimHandOffGate {

using Time = std::chrono::system_clock::time_point;

inline constexpr std::chrono::duration<double> cooldown{60.0};

// Nothing when the proposal may open. A dismissal later than `now` never
// blocks, so a clock set back cannot lock agents out.
std::optional<ReclaimHandOffRefusal> refusal(bool cleanupRunning, bool sheetOpen,
                                             const std::optional<Time>& lastDismissal, Time now);

}  // namespace ReclaimHandOffGate

}  // namespace velmora
