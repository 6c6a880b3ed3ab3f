// Where an entry stands in the walk one task makes of a root: the index of
// each folder on its way, and of the entry itself, among what its folder's
// walk visits, from the top level down. One task visits entries in the order
// of their positions compared as lists, a folder before what is inside it,
// so tasks that share a walk can tell which of two entries that walk meets
// first whichever of them got there first.
//
// Worked out from the paths a depth-first walk visits, in order: an entry one
// level deeper than the last is the first inside it; one at the same level
// or above is the next after the last entry at its level.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

class WalkPosition {
public:
    using Steps = std::vector<std::uint32_t>;

    // The walk below the entry at `folder` (the first entry it visits is
    // inside that folder).
    explicit WalkPosition(Steps folder) : steps_(std::move(folder)), base_(steps_.size()) {}

    // Moves on to the entry the walk visits next.
    void advance(std::string_view path);
    // The position of the last entry visited (the folder's before the first).
    const Steps& steps() const { return steps_; }

private:
    Steps steps_;
    std::size_t base_;
    // The slashes in the path of an entry right inside the folder, once known.
    std::size_t firstLevelSlashes_ = 0;
    bool started_ = false;
};

}  // namespace velmora
