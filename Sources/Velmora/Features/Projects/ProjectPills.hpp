// The pills under a project row's name, in the order they stand: one per git
// label (a shimmer in their place until git has answered), the in-use pill
// and the build-folder pill. The QML draws these descriptors as they are.
#pragma once

#include <vector>

#include "Features/Unused/UnusedPills.hpp"
#include "Projects/ProjectRecord.hpp"

namespace velmora::ProjectPills {

struct List {
    bool gitPending = false;  // no git facts yet: a shimmer stands first
    std::vector<UnusedPill> pills;
    bool operator==(const List&) const = default;
};

// One git label's pill; an unverified label's help is the record's reason.
UnusedPill pill(const ProjectGitLabel& label, const ProjectRecord& record);
List of(const ProjectRecord& record);

}  // namespace velmora::ProjectPills
