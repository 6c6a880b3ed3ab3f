// What an undo of a reclaim run put back, and what stayed in the Trash and why.
#pragma once

#include <string>
#include <vector>

namespace velmora {

struct ReclaimUndoResult {
    struct Failure {
        std::string url;
        std::string reason;
        bool operator==(const Failure&) const = default;
    };

    std::vector<std::string> restored;  // item URLs, in the order of the run's items
    std::vector<Failure> failed;

    bool operator==(const ReclaimUndoResult&) const = default;
};

}  // namespace velmora
