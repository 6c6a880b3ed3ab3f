// The clock-driven timelines of the brand's waiting marks, as pure functions
// of seconds since 2001-01-01 UTC: the indeterminate loader (a loop of 2.4 s),
// the scan's progress mark (phases 0 to 5, a 0.5 s change between them, a
// breathing next tile and a ripple down the unlit ones) and the skeleton
// shimmer (a sweep every 1.6 s).
#pragma once

#include <optional>
#include <vector>

#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora {

namespace LedgerLoaderTimeline {

inline constexpr double loop = 2.4;

LedgerMarkState state(double seconds);

}  // namespace LedgerLoaderTimeline

namespace LedgerProgressTimeline {

// A change of phase settles within this many seconds.
inline constexpr double transition = 0.5;
inline constexpr int completePhase = 5;

// The resting state of a phase index (0...5; above 5 draws as 5).
LedgerMarkState restingState(int phaseIndex, bool reduceMotion);

// Between two states after `elapsed` seconds: lit settles by 0.35 s,
// opacity by 0.4 s, scale and offset by 0.45 s.
LedgerMarkState interpolate(const LedgerMarkState& from, const LedgerMarkState& to, double elapsed);

// What the mark shows at `now`: the transition from `from` (when one runs),
// plus the breath and the ripple while loading below phase 5.
struct Input {
    int phaseIndex = 0;
    bool loading = false;
    bool reduceMotion = false;
    std::optional<LedgerMarkState> from;
    double changedAt = -1e300;
    bool animating = false;
};
LedgerMarkState current(const Input& input, double now);

}  // namespace LedgerProgressTimeline

namespace ShimmerTimeline {

inline constexpr double period = 1.6;

// From +1.2 to -1.2 in each period, eased in and out; 0 with reduce motion.
double position(double seconds, bool reduceMotion);

// The left edges of the gradient bands (each 2.4 × width wide) that cover a
// block of that width at a position; empty when the width is not above 0.
std::vector<double> bandStarts(double width, double position);

// Where, within a band, the highlight peaks (as a fraction of the band).
inline constexpr double highlightStop = 0.4;

}  // namespace ShimmerTimeline

}  // namespace velmora
