// What reclaiming an unused item does: move a path to the Trash or run a tool.
// Stored as a one-key JSON object: {"trash":{"path"}} or
// {"shell":{"executable","args"}}.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct UnusedAction {
    enum class Kind { trash, shell };

    Kind kind = Kind::trash;
    std::string path;               // trash
    std::string executable;         // shell
    std::vector<std::string> args;  // shell

    static UnusedAction trash(std::string path) { return {Kind::trash, std::move(path), {}, {}}; }
    static UnusedAction shell(std::string executable, std::vector<std::string> args) {
        return {Kind::shell, {}, std::move(executable), std::move(args)};
    }

    nlohmann::json toJSON() const;
    // Throws std::invalid_argument when the JSON is not an action.
    static UnusedAction fromJSON(const nlohmann::json& json);

    bool operator==(const UnusedAction&) const = default;
};

}  // namespace velmora
