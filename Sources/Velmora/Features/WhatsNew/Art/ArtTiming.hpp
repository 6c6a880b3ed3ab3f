// The timing of a What's New drawing and the rule of its clock: the drawing
// builds up over `entrance`, then loops every `period`, resting `restLoop`
// into a loop. Its clock plays from when it is first shown until the first
// rest pose at or after 20 seconds (the stop) and holds that pose; reduce
// motion shows the rest pose, and a pinned time wins over both (a pin that is
// not finite shows the rest pose).
#pragma once

#include <optional>

namespace velmora {

struct ArtTiming {
    double entrance = 0;
    double period = 4;
    double restLoop = 0;

    // The pose every still frame shows.
    double rest() const { return entrance + restLoop; }
    // The first rest pose at or after 20 seconds (the rest pose itself when
    // that is already 20 or more).
    double stop() const;

    // The time a clock shows: `start` and `now` are seconds on the motion
    // clock; a clock that no longer runs holds the stop.
    double shown(std::optional<double> pinned, bool reduceMotion, bool running, double start,
                 double now) const;
};

}  // namespace velmora
