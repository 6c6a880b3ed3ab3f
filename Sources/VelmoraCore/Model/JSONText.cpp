/*
 * Serialises JSON in two ways: compact() uses the library's dump for the whole value, while
 * pretty() recurses through writePretty() and dumps only keys, scalars and empty containers. Both
 * turn the library's error for invalid UTF-8 into EncodeError.
 */
#include "Model/JSONText.hpp"

#include <nlohmann/json.hpp>

namespace velmora::JSONText {

std::string compact(const nlohmann::json& value, Slashes slashes) {
    std::string text;
    try {
        // nlohmann's object keeps its keys sorted, so the dump is in key order.
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error&) {
        throw EncodeError("A text in the document isn't valid UTF-8.");
    }
    // Slashes are escaped after the dump, which would itself escape a backslash added earlier.
    return slashes == Slashes::escaped ? escapingSlashes(text) : text;
}

namespace {

// Writes no indent before its own first character, as the caller has placed it. At depth 1,
// members get four spaces and the closing bracket two.
void writePretty(const nlohmann::json& value, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += indent;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
            out += " : ";
            writePretty(it.value(), depth + 1, out);
        }
        out += "\n" + closing + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += indent;
            writePretty(element, depth + 1, out);
        }
        out += "\n" + closing + "]";
    } else {
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    }
}

}  // namespace

std::string pretty(const nlohmann::json& value) {
    std::string text;
    try {
        writePretty(value, 0, text);
    } catch (const nlohmann::json::type_error&) {
        throw EncodeError("A text in the document isn't valid UTF-8.");
    }
    text += '\n';
    return text;
}

// Apply it once only: a second pass turns "\/" into "\\/", which reads as a backslash and a slash.
std::string escapingSlashes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace velmora::JSONText
