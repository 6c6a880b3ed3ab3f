#include "Model/CleanCommand.hpp"

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

namespace {

using nlohmann::json;

const json& objectMember(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end())
        throw CleanCommand::DecodeError(std::string("No value for the key ") + name + ".");
    return *it;
}

std::string jsonStringMember(const json& object, const char* name) {
    const auto& value = objectMember(object, name);
    if (!value.is_string())
        throw CleanCommand::DecodeError(std::string("The value of ") + name + " is not text.");
    return value.get<std::string>();
}

// The tool, its arguments and the kept copy are paths or words of a command
// line, bytes that need not be UTF-8 (a worktree folder, a file name in
// another encoding): each goes in WirePath's form, in which an absolute path
// keeps every byte. (An argument of such bytes that is no absolute path
// comes back as its file URL's text.)
json wireTexts(const std::vector<std::string>& texts) {
    json list = json::array();
    for (const auto& text : texts) list.push_back(WirePath::text(text));
    return list;
}

}  // namespace

json CleanCommand::toJSON() const {
    switch (kind) {
        case Kind::removeDirectory:
            return json{{"removeDirectory", json::object()}};
        case Kind::shellCommand:
            return json{{"shellCommand", {{"executable", WirePath::text(executable)}, {"args", wireTexts(args)}}}};
        case Kind::duplicate:
            break;
    }
    return json{{"duplicate", {{"kept", WirePath::text(kept)}, {"mode", std::string(rawValue(mode))}}}};
}

CleanCommand CleanCommand::fromJSON(const json& value) {
    if (!value.is_object()) throw DecodeError("A clean command must be an object.");
    int found = 0;
    const char* variant = nullptr;
    for (const char* name : {"removeDirectory", "shellCommand", "duplicate"}) {
        if (value.contains(name)) {
            ++found;
            variant = name;
        }
    }
    if (found != 1) throw DecodeError("Invalid number of keys found, expected one.");
    const json& fields = value.at(variant);
    if (!fields.is_object()) throw DecodeError("The value of a clean command must be an object.");
    const std::string_view name = variant;
    if (name == "removeDirectory") return removeDirectory();
    if (name == "shellCommand") {
        const auto& args = objectMember(fields, "args");
        if (!args.is_array()) throw DecodeError("The value of args is not a list.");
        std::vector<std::string> list;
        for (const auto& arg : args) {
            if (!arg.is_string()) throw DecodeError("An argument is not text.");
            list.push_back(WirePath::path(arg.get_ref<const std::string&>()));
        }
        return shellCommand(WirePath::path(jsonStringMember(fields, "executable")), std::move(list));
    }
    const auto mode = duplicateModeFromRaw(jsonStringMember(fields, "mode"));
    if (!mode) throw DecodeError("The duplicate mode is not one of trash, clone or restore.");
    return duplicate(WirePath::path(jsonStringMember(fields, "kept")), *mode);
}

std::string CleanCommand::jsonText() const {
    // Every text is UTF-8 by now: a path that was not is in its file URL.
    return toJSON().dump();
}

CleanCommand CleanCommand::fromJSONText(std::string_view text) {
    json value;
    try {
        value = json::parse(text);
    } catch (const json::exception&) {  // a syntax error, or a number out of range
        throw DecodeError("The clean command is not valid JSON.");
    }
    return fromJSON(value);
}

bool CleanCommand::operator==(const CleanCommand& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::removeDirectory:
            return true;
        case Kind::shellCommand:
            return executable == other.executable && args == other.args;
        case Kind::duplicate:
            break;
    }
    return kept == other.kept && mode == other.mode;
}

}  // namespace velmora
