#include "Tools/ToolArguments.hpp"

#include <cmath>
#include <limits>

#include "Model/VisibleName.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Paging.hpp"

namespace velmora {
namespace {

RPCError invalidArguments(std::string message) { return RPCError(RPCError::invalidParams, std::move(message)); }

}  // namespace

ToolArguments::ToolArguments(const std::optional<JSONValue>& arguments, const std::set<std::string>& allowed,
                             const std::string& tool) {
    if (!arguments || arguments->is_null()) return;
    if (!arguments->is_object()) throw invalidArguments(tool + ": arguments must be an object");
    std::string unknown;
    for (const auto& [key, value] : arguments->items()) {
        if (!allowed.count(key)) {
            unknown += (unknown.empty() ? "" : ", ") +
                       VisibleName::of(key);  // items() walks keys in ascending order
        }
        values_.emplace(key, value);
    }
    if (!unknown.empty()) throw invalidArguments(tool + ": unknown argument(s) " + unknown);
}

const JSONValue* ToolArguments::value(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.is_null()) return nullptr;
    return &it->second;
}

std::int64_t ToolArguments::limit(const std::string& key, std::int64_t defaultValue, std::int64_t max) const {
    const JSONValue* v = value(key);
    if (!v) return defaultValue;
    const std::string message = key + " must be an integer between 1 and " + std::to_string(max);
    std::int64_t n;
    if (v->is_number_integer()) {
        n = v->get<std::int64_t>();
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || d <= -9.223372036854778e18 || d >= 9.223372036854776e18) {
            throw invalidArguments(message);
        }
        n = static_cast<std::int64_t>(d);
    } else {
        throw invalidArguments(message);
    }
    if (n < 1 || n > max) throw invalidArguments(message);
    return n;
}

std::optional<std::string> ToolArguments::string(const std::string& key) const {
    const JSONValue* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw invalidArguments(key + " must be a string");
    return v->get<std::string>();
}

std::string ToolArguments::requiredString(const std::string& key) const {
    const auto text = string(key);
    if (!text || text->empty()) throw invalidArguments(key + " is required");
    return *text;
}

std::optional<std::vector<std::string>> ToolArguments::stringArray(const std::string& key) const {
    const JSONValue* v = value(key);
    if (!v) return std::nullopt;
    const std::string message = key + " must be an array of strings";
    if (!v->is_array()) throw invalidArguments(message);
    std::vector<std::string> list;
    for (const auto& element : *v) {
        if (!element.is_string()) throw invalidArguments(message);
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::optional<bool> ToolArguments::boolean(const std::string& key) const {
    const JSONValue* v = value(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) throw invalidArguments(key + " must be a boolean");
    return v->get<bool>();
}

std::int64_t ToolArguments::cursorOffset() const {
    const auto cursor = string("cursor");
    if (!cursor) return 0;
    const auto offset = Paging::decode(*cursor);
    if (!offset) throw invalidArguments("cursor must be a next_cursor value from a previous result");
    return *offset;
}

}  // namespace velmora
