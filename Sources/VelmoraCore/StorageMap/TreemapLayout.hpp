// The squarified treemap: weighted items placed in a rectangle, each with an
// area proportional to its weight and as close to a square as the method
// allows. Items go largest first, in rows along the shorter side of the space
// that remains. A pure function; the painting is elsewhere.
#pragma once

#include <vector>

namespace velmora {

struct TreemapRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TreemapRect&) const = default;
};

class TreemapLayout {
public:
    // One rectangle per weight, in the order of `weights`. Weights that are not
    // finite and above 0, and every weight when the bounds have no finite
    // positive area, get the empty rectangle. Negative sizes of the bounds are
    // made positive by moving the origin.
    static std::vector<TreemapRect> squarify(const std::vector<double>& weights, TreemapRect bounds);
};

}  // namespace velmora
