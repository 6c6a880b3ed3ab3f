/*
 * Converts an action to and from JSON in which the single key names the kind and its value carries
 * the fields of that kind. Reading checks the shape before each value is taken, so malformed input
 * ends in std::invalid_argument.
 */
#include "Unused/UnusedAction.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

nlohmann::json UnusedAction::toJSON() const {
    // The fields of the other kind are not written, so whatever they hold is lost on a round trip.
    if (kind == Kind::trash) return {{"trash", {{"path", path}}}};
    return {{"shell", {{"executable", executable}, {"args", args}}}};
}

UnusedAction UnusedAction::fromJSON(const nlohmann::json& json) {
    // The comparison is true both when neither key is present and when both are, so one test
    // rejects the two cases.
    if (!json.is_object() || json.contains("trash") == json.contains("shell")) {
        throw std::invalid_argument("Invalid number of keys found, expected one.");
    }
    if (const auto trash = json.find("trash"); trash != json.end()) {
        if (!trash->is_object() || !trash->contains("path") || !trash->at("path").is_string()) {
            throw std::invalid_argument("a trash action needs a path");
        }
        return UnusedAction::trash(trash->at("path").get<std::string>());
    }
    const auto& shell = json.at("shell");
    if (!shell.is_object() || !shell.contains("executable") || !shell.at("executable").is_string() ||
        !shell.contains("args") || !shell.at("args").is_array()) {
        throw std::invalid_argument("a shell action needs executable and args");
    }
    std::vector<std::string> args;
    for (const auto& arg : shell.at("args")) {
        if (!arg.is_string()) throw std::invalid_argument("arguments must be text");
        args.push_back(arg.get<std::string>());
    }
    return UnusedAction::shell(shell.at("executable").get<std::string>(), std::move(args));
}

}  // namespace velmora
