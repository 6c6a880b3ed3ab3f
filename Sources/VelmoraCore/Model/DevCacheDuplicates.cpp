/*
 * Turns duplicate records into JSON and back, with paths in WirePath's form and the other members
 * as they are. Reading goes through three helpers that check presence and type before they take a
 * value, so one bad entry makes the whole record fail with std::invalid_argument.
 */
#include "Model/DevCacheDuplicates.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

namespace {

using nlohmann::json;

const json& jsonMember(const json& object, const char* name) {
    // Checked first, because find() on a list or number just finds nothing and the error would
    // wrongly speak of a missing member.
    if (!object.is_object()) throw std::invalid_argument("a duplicate record must be an object");
    const auto it = object.find(name);
    if (it == object.end()) throw std::invalid_argument(std::string("missing ") + name);
    return *it;
}

std::string text(const json& object, const char* name) {
    const auto& value = jsonMember(object, name);
    if (!value.is_string()) throw std::invalid_argument(std::string(name) + " is not text");
    return value.get<std::string>();
}

int64_t integer(const json& object, const char* name) {
    const auto& value = jsonMember(object, name);
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) throw std::invalid_argument(std::string(name) + " is not an integer");
    return value.get<int64_t>();
}

}  // namespace

json DevCacheDuplicates::Entry::toJSON() const {
    return {{"weightPath", WirePath::text(weightPath)},
            {"weight", weight},
            {"bytes", bytes},
            {"detector", detector},
            {"path", WirePath::text(path)}};
}

DevCacheDuplicates::Entry DevCacheDuplicates::Entry::fromJSON(const json& value) {
    // The values are matched to Entry's fields by position, so this order must follow the
    // declaration; two swapped strings would still compile.
    return {WirePath::path(text(value, "weightPath")), text(value, "weight"), integer(value, "bytes"),
            text(value, "detector"), WirePath::path(text(value, "path"))};
}

json DevCacheDuplicates::toJSON() const {
    // Made as an array explicitly, so that no entries are written as [] and not as null, which
    // fromJSON() refuses.
    json list = json::array();
    for (const auto& entry : entries) list.push_back(entry.toJSON());
    return {{"weightCount", weightCount}, {"entries", std::move(list)}};
}

DevCacheDuplicates DevCacheDuplicates::fromJSON(const json& value) {
    DevCacheDuplicates result;
    result.weightCount = integer(value, "weightCount");
    const auto& list = jsonMember(value, "entries");
    // Looping over null runs zero times, so without this test a null would pass for an empty list.
    if (!list.is_array()) throw std::invalid_argument("entries is not a list");
    for (const auto& entry : list) result.entries.push_back(Entry::fromJSON(entry));
    return result;
}

}  // namespace velmora
