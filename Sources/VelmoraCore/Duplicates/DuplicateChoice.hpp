// What the user chose for one duplicate group: the copy to keep and how the
// other copies go.
#pragma once

#include <string>

#include "Duplicates/DuplicateGroup.hpp"
#include "Model/DuplicateMode.hpp"

namespace velmora {

struct DuplicateChoice {
    std::string keep;  // the id of the kept copy
    DuplicateMode mode = DuplicateMode::trash;

    // Keep the group's first copy; clone where the group allows it, else trash.
    static DuplicateChoice defaultFor(const DuplicateGroup& group) {
        return {group.defaultKeep(), group.cloneEligible ? DuplicateMode::clone : DuplicateMode::trash};
    }

    bool operator==(const DuplicateChoice&) const = default;
};

}  // namespace velmora
