// The one line of the reclaim review that names what a plan leaves out and
// why, before it runs: the items the protection list withheld, those Velmora
// never reclaims (or cannot run now) and the picks the page's planner refused,
// each path once, in that order. "2 items left out: a, b: why · c: why", the
// first two reasons with up to two names each; its help lists every item
// (the first fifty) with its reason, one a line. Empty when nothing was left
// out, and for a plan with nothing left to run (its rows and sections name
// them all). Pure.
#pragma once

#include <cstddef>
#include <string>

#include "Action/ReclaimPlan.hpp"

namespace velmora {

struct LeftOutLine {
    static constexpr std::size_t reasonLimit = 2;
    static constexpr std::size_t nameLimit = 2;
    static constexpr std::size_t helpLimit = 50;

    std::string text;
    std::string help;

    bool empty() const { return text.empty(); }

    static LeftOutLine of(const ReclaimPlan& plan);
    // How the line names a left-out path: a part of Docker's disk image by
    // its label, anything else by its last component.
    static std::string nameOf(const std::string& path);
};

}  // namespace velmora
