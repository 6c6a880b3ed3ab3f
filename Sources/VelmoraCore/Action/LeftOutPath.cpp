/*
 * Turns a left-out item into JSON and back, with WirePath coding the path both ways and the
 * message kept as it is.
 */
#include "Action/LeftOutPath.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

nlohmann::json LeftOutPath::toJSON() const {
    return {{"path", WirePath::text(path)}, {"message", message}};
}

LeftOutPath LeftOutPath::fromJSON(const nlohmann::json& json) {
    const auto text = [&](const char* key) {
        // JSON that is not an object gets the end iterator, so it throws just as a missing key
        // does.
        const auto it = json.is_object() ? json.find(key) : json.end();
        if (it == json.end() || !it->is_string())
            throw std::invalid_argument(std::string("a left-out item needs ") + key);
        return it->get<std::string>();
    };
    return {WirePath::path(text("path")), text("message")};
}

}  // namespace velmora
