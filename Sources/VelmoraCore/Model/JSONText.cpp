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
    return slashes == Slashes::escaped ? escapingSlashes(text) : text;
}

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
