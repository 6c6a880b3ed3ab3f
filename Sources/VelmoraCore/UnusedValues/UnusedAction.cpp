/*
 * Converts an action to display text, to a clean command and to JSON and back. Each conversion
 * branches on the kind, which decides the fields that count: path for a Trash move, executable and
 * args for a tool. The JSON form passes paths and arguments through WirePath in both directions,
 * so writer and reader must change together.
 */
#include "UnusedValues/UnusedAction.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/L10n.hpp"
#include "Model/WirePath.hpp"
#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

std::string UnusedAction::displayText() const {
    if (kind == Kind::trash) return L10n::tr("Move to Trash");
    const auto slash = executable.rfind('/');
    // "/usr/bin/git" with the argument "gc" reads "git gc"; a name without a slash is used whole.
    std::string line = slash == std::string::npos ? executable : executable.substr(slash + 1);
    for (const auto& arg : args) line += " " + arg;
    return line;
}

CleanCommand UnusedAction::cleanCommand() const {
    if (kind == Kind::trash) return CleanCommand::removeDirectory();
    return CleanCommand::shellCommand(executable, args);
}

nlohmann::ordered_json UnusedAction::toJSON() const {
    nlohmann::ordered_json inner = nlohmann::ordered_json::object();
    if (kind == Kind::trash) {
        inner["path"] = WirePath::text(path);
        return {{"trash", inner}};
    }
    inner["executable"] = WirePath::text(executable);
    inner["args"] = UnusedJSON::pathList(args);
    return {{"shell", inner}};
}

UnusedAction UnusedAction::fromJSON(const nlohmann::json& json) {
    using namespace UnusedJSON;
    // The size test refuses an object with both keys or with an extra one. Past this check, an
    // object without "trash" must hold "shell", so the later at() finds it.
    if (!json.is_object() || json.size() != 1 || (!json.contains("trash") && !json.contains("shell"))) {
        throw std::invalid_argument("an action holds exactly one of \"trash\" and \"shell\"");
    }
    if (const auto trash = json.find("trash"); trash != json.end()) {
        return UnusedAction::trash(pathMember(object(*trash, "trash"), "path"));
    }
    const auto& shell = object(json.at("shell"), "shell");
    return UnusedAction::shell(pathMember(shell, "executable"), pathArray(member(shell, "args"), "args"));
}

}  // namespace velmora
