// What removing a linked git worktree leaves behind in the undo log.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace velmora {

struct WorktreeRemovalRecord {
    std::string repo;  // the repository's top folder as git reports it
    std::string path;  // the removed worktree's folder
    std::optional<std::string> branch;
    std::optional<std::string> head;
    std::optional<std::string> recreateCommand;  // a shell line that adds it again
    std::string note;

    bool operator==(const WorktreeRemovalRecord&) const = default;

    // Absent optionals are left out of the object; the two folders are in it
    // as WirePath writes paths.
    nlohmann::json toJSON() const;
    // Needs "repo", "path" and "note"; throws nlohmann::json::exception otherwise.
    static WorktreeRemovalRecord fromJSON(const nlohmann::json& object);
};

}  // namespace velmora
