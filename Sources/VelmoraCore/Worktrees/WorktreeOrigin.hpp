// Which tool made a worktree, read from its path, its branch and a marker
// file in its git directory, with the label of every sign that matched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"
#include "UnusedValues/WorktreeAgent.hpp"

namespace velmora {

struct WorktreeOrigin {
    WorktreeAgent agent = WorktreeAgent::manual;
    std::vector<std::string> provenance;  // labels of the matching signs, in table order

    // The first matching sign decides the agent; with none, a temporary
    // location makes it agent scratch and any other place manual.
    static WorktreeOrigin of(const std::string& path, const std::optional<std::string>& branch,
                             const std::optional<std::string>& gitDir, const std::string& home,
                             const UnusedFileSystem& fs);

    bool operator==(const WorktreeOrigin&) const = default;
};

}  // namespace velmora
