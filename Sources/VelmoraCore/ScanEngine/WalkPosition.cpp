#include "ScanEngine/WalkPosition.hpp"

#include <algorithm>

namespace velmora {

void WalkPosition::advance(std::string_view path) {
    const auto slashes = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
    if (!started_) {
        // The first entry of a depth-first walk is right inside its folder.
        started_ = true;
        firstLevelSlashes_ = slashes;
    }
    // An entry above the walk's first level cannot come from this walk; it
    // is kept at the first level rather than given a position outside it.
    const std::size_t level = base_ + (slashes > firstLevelSlashes_ ? slashes - firstLevelSlashes_ : 0);
    if (steps_.size() > level) {
        steps_.resize(level + 1);
        ++steps_[level];
    } else {
        // Deeper than the last entry: the first inside it (a folder whose own
        // entry could not be read still gives its contents a place of their own).
        steps_.resize(level + 1, 0);
    }
}

}  // namespace velmora
