// The JSON schema of the arguments an on-device model writes for a tool or a
// generated structure: an object whose properties keep their order, each with
// its type, the guide text the model reads, and for choices the allowed
// names, for integers an optional range.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

struct ArgumentProperty {
    enum class Type { text, integer, boolean, choice };

    std::string name;
    Type type = Type::text;
    std::string guide;
    std::vector<std::string> choices;  // the allowed names of a choice, in order
    std::optional<int> minimum;
    std::optional<int> maximum;
    bool required = false;

    static ArgumentProperty text(std::string name, std::string guide, bool required = false);
    static ArgumentProperty integer(std::string name, std::string guide,
                                    std::optional<int> minimum = std::nullopt,
                                    std::optional<int> maximum = std::nullopt);
    static ArgumentProperty boolean(std::string name, std::string guide);
    static ArgumentProperty choice(std::string name, std::string guide, std::vector<std::string> choices);
};

namespace ArgumentSchema {

// {"type": "object", "description"?, "properties": {…}, "required": […]};
// "required" only when a property is required.
nlohmann::ordered_json object(const std::vector<ArgumentProperty>& properties,
                              const std::optional<std::string>& description = std::nullopt);

}  // namespace ArgumentSchema

}  // namespace velmora
