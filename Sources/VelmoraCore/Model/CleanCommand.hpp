// How one location is cleaned: a move to the Trash, a tool command, or an
// action on a duplicate file. Its JSON form is an object with exactly one
// member named after the variant; the tool, its arguments and the kept copy
// are in it as WirePath writes paths, so that bytes that are not UTF-8 come
// back as they were.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/DuplicateMode.hpp"

namespace velmora {

struct CleanCommand {
    // removeDirectory removes the file, link or folder at the location,
    // whatever it is: a move to the Trash, or in a permanent run a deletion
    // (the name is the stored form's, kept so that recorded plans still read).
    enum class Kind { removeDirectory, shellCommand, duplicate };

    Kind kind = Kind::removeDirectory;
    std::string executable;                     // shellCommand: a plain tool name or a path
    std::vector<std::string> args;              // shellCommand
    std::string kept;                           // duplicate: the copy that stays
    DuplicateMode mode = DuplicateMode::trash;  // duplicate

    static CleanCommand removeDirectory() { return {}; }
    static CleanCommand shellCommand(std::string executable, std::vector<std::string> args) {
        return {Kind::shellCommand, std::move(executable), std::move(args), {}, DuplicateMode::trash};
    }
    static CleanCommand duplicate(std::string kept, DuplicateMode mode) {
        return {Kind::duplicate, {}, {}, std::move(kept), mode};
    }

    // Thrown when JSON does not decode as a clean command.
    struct DecodeError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    nlohmann::json toJSON() const;
    static CleanCommand fromJSON(const nlohmann::json& json);
    // The compact JSON text.
    std::string jsonText() const;
    static CleanCommand fromJSONText(std::string_view text);

    // Equal when the same variant with equal fields; unused fields do not count.
    bool operator==(const CleanCommand& other) const;
};

}  // namespace velmora
