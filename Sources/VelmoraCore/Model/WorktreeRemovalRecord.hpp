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
    std::string note;

    bool operator==(const WorktreeRemovalRecord&) const = default;

    // The shell line that adds the worktree again, made from the fields above;
    // nothing when neither branch nor head is known.
    std::optional<std::string> recreateCommand() const;

    // Absent optionals are left out of the object; the two folders are in it
    // as WirePath writes paths, the branch and head (bytes, as git keeps
    // them) as it writes names.
    // The line is not: rows of earlier versions that hold one under
    // "recreateCommand" read as well, and their line is made again from the
    // same fields.
    nlohmann::json toJSON() const;
    // Needs "repo", "path" and "note"; throws nlohmann::json::exception otherwise.
    static WorktreeRemovalRecord fromJSON(const nlohmann::json& object);
};

}  // namespace velmora
