// What the filter parser read from one question: the chips in question order
// and the runs of words no chip took (kept for the model gap-filler).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "Ask/AskFilterChip.hpp"

namespace velmora {

struct AskFilterParse {
    std::string text;                   // the question as typed
    std::vector<AskFilterChip> chips;   // question order; the implicit chip first
    std::vector<std::string> unparsed;  // each run's words joined by one blank

    // No chips; unparsed words do not count.
    bool isEmpty() const { return chips.empty(); }
    // The chips whose slot is not among `slots`, in order: the Ask view keeps
    // the slots the user removed, not the chips.
    std::vector<AskFilterChip> chipsRemoving(const std::set<std::string>& slots) const;
    // The parse with an implicit minimum of 100 MB in front, unless a chip
    // already limits the size from either side.
    AskFilterParse addingSizeFloor() const;

    std::size_t hashValue() const;
    bool operator==(const AskFilterParse&) const = default;
};

}  // namespace velmora
