// Lists of values that write and read themselves as JSON (`toJSON()` and
// `T::fromJSON`), as one JSON array. Include only in sources: it brings in
// the full JSON header.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

// The values' JSON, in order.
template <class T>
nlohmann::json toJSONArray(const std::vector<T>& values) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& value : values) array.push_back(value.toJSON());
    return array;
}

// Each element read by T::fromJSON; std::invalid_argument naming `key` when
// `array` is no array (and whatever T::fromJSON throws for an element).
template <class T>
std::vector<T> fromJSONArray(const nlohmann::json& array, const char* key) {
    if (!array.is_array()) throw std::invalid_argument(std::string(key) + " must be an array");
    std::vector<T> list;
    for (const auto& element : array) list.push_back(T::fromJSON(element));
    return list;
}

// The list under `key` of `object`, read by fromJSONArray; a missing or null
// key is an empty list, or std::invalid_argument ("a plan needs items", with
// `what` "a plan") when the list is required.
template <class T>
std::vector<T> fromJSONField(const nlohmann::json& object, const char* key, bool required, const char* what) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) throw std::invalid_argument(std::string(what) + " needs " + key);
        return {};
    }
    return fromJSONArray<T>(*it, key);
}

}  // namespace velmora
