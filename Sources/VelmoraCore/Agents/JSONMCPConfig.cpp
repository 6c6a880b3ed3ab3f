// JSON configuration editing through nlohmann's strict reader and the core's
// pretty writer.
#include "Agents/JSONMCPConfig.hpp"

#include <nlohmann/json.hpp>

#include "Agents/JSONCText.hpp"
#include "Agents/MCPConfigError.hpp"
#include "Model/JSONText.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora::JSONMCPConfig {

namespace {

bool isBlankText(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// The `false` argument makes the parser return a discarded value instead of throwing, so broken
// text and a non-object top level both come back as absent.
std::optional<nlohmann::json> strictObject(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// A container that is missing or not an object holds nothing; that is an answer here, not an
// error.
bool present(const nlohmann::json& object, std::string_view containerKey, std::string_view name) {
    const auto container = object.find(std::string(containerKey));
    return container != object.end() && container->is_object() && container->contains(std::string(name));
}

}  // namespace

nlohmann::json parse(const std::optional<std::string>& data, const std::string& path) {
    // Decoding serves the blank test only. The parser below gets the raw bytes, so invalid UTF-8
    // is refused rather than quietly replaced and written back.
    if (!data || isBlankText(decodeUTF8Replacing(*data))) return nlohmann::json::object();
    nlohmann::json value = nlohmann::json::parse(*data, nullptr, false);
    if (value.is_discarded()) throw MCPConfigError(MCPConfigError::Kind::unreadableJSON, path);
    if (!value.is_object()) throw MCPConfigError(MCPConfigError::Kind::unexpectedShape, path);
    return value;
}

std::string adding(const nlohmann::json& entry, std::string_view name, std::string_view containerKey,
                   const std::optional<std::string>& data, const std::string& path) {
    nlohmann::json object = parse(data, path);
    const std::string key(containerKey);
    nlohmann::json container = nlohmann::json::object();
    if (const auto found = object.find(key); found != object.end()) {
        // A container of another type, even null, is refused, because replacing it would discard
        // what the user had there.
        if (!found->is_object()) throw MCPConfigError(MCPConfigError::Kind::unexpectedShape, path);
        container = *found;
    }
    // Replaces an entry of the same name whole and keeps its neighbours: adding b to
    // {"servers":{"a":{}}} leaves both a and b.
    container[std::string(name)] = entry;
    object[key] = std::move(container);
    return render(object);
}

std::optional<std::string> removing(std::string_view name, std::string_view containerKey,
                                    const std::optional<std::string>& data, const std::string& path) {
    nlohmann::json object = parse(data, path);
    const auto found = object.find(std::string(containerKey));
    // Unlike `adding`, a container of the wrong type is no error here: it cannot hold the member,
    // so there is nothing to remove.
    if (found == object.end() || !found->is_object() || !found->contains(std::string(name))) return std::nullopt;
    // Removing the last member leaves an empty container object in the file.
    found->erase(std::string(name));
    return render(object);
}

// Tries three readings from strict to loose: the bytes as JSON, the text with comments and
// trailing commas stripped, then a plain search. The first reading that parses decides, even when
// its answer is false.
bool entryPresent(const std::optional<std::string>& data, std::string_view containerKey, std::string_view name) {
    if (!data || data->empty()) return false;
    if (const auto object = strictObject(*data)) return present(*object, containerKey, name);
    const std::string stripped = JSONCText::strip(decodeUTF8Replacing(*data));
    if (const auto object = strictObject(stripped)) return present(*object, containerKey, name);
    const std::string quotedKey = "\"" + std::string(containerKey) + "\"";
    const std::string quotedName = "\"" + std::string(name) + "\"";
    // Reached only when the stripped text still does not parse. The two quoted strings may stand
    // anywhere and in either order, so true is a weaker answer here than from a parsed object.
    return stripped.find(quotedKey) != std::string::npos && stripped.find(quotedName) != std::string::npos;
}

std::string render(const nlohmann::json& value) { return JSONText::pretty(value); }

}  // namespace velmora::JSONMCPConfig
