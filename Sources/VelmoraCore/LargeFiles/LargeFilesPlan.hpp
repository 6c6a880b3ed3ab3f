// The plan made from ticked large files, and the picks left out of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "LargeFiles/LargeFilesRefusal.hpp"

namespace velmora {

struct LargeFilesPlan {
    struct Refusal {
        std::string path;  // the pick's path exactly as given
        LargeFilesRefusal reason;
        bool operator==(const Refusal&) const = default;
    };

    std::optional<ReclaimPlan> plan;  // absent when nothing could be planned
    std::vector<Refusal> refused;     // in the order of the picks

    bool operator==(const LargeFilesPlan&) const = default;
};

}  // namespace velmora
