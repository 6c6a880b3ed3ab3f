// What reclaiming an unused item does: move a path to the Trash or run a tool.
// Stored as a one-key JSON object: {"trash":{"path"}} or
// {"shell":{"executable","args"}}.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/CleanCommand.hpp"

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

    // For people: "Move to Trash" in the user's language, or the tool's file
    // name and its arguments joined by single blanks, unquoted.
    std::string displayText() const;
    // The clean command of a plan item: a Trash move carries no path (the plan
    // item holds it); a tool runs with the same executable and arguments.
    CleanCommand cleanCommand() const;

    nlohmann::ordered_json toJSON() const;
    // Throws std::invalid_argument when the JSON is not an object with exactly
    // one of the two keys, holding the keys of its case.
    static UnusedAction fromJSON(const nlohmann::json& json);

    bool operator==(const UnusedAction&) const = default;
};

}  // namespace velmora
