// The core's one JSON writer for documents other programs read: compact text
// (no spaces, no line breaks) or pretty text, with the keys of every object sorted, and "/"
// written either as it is or escaped as "\/", the form some readers of our
// files expect. (The MCP library has its own writer above the core.)
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora::JSONText {

enum class Slashes { plain, escaped };

// Thrown when a text in the value is not valid UTF-8; what() is one sentence.
struct EncodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value as compact text with sorted keys. Throws EncodeError.
std::string compact(const nlohmann::json& value, Slashes slashes);

// The value as pretty text for files people also read and edit: two spaces
// per level, " : " between key and value, keys sorted, "/" as it is, and one
// final line feed. Empty objects and arrays are "{}" and "[]". Throws EncodeError.
std::string pretty(const nlohmann::json& value);

// The JSON text with every "/" written as "\/". A "/" can only stand inside a
// string of a JSON text, where both forms mean the same character.
std::string escapingSlashes(std::string_view text);

}  // namespace velmora::JSONText
