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

}  // namespace velmora
