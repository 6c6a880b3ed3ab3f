/*
 * Stores a source as an object with a single member, whose name tells the kind and whose value
 * holds one or two texts. Writing and reading both follow the same table, which keeps their keys
 * in step.
 */
#include "Model/ReclaimSource.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

using nlohmann::json;

struct CaseForm {
    ReclaimSource::Kind kind;
    const char* name;
    const char* firstKey;
    const char* secondKey;  // nullptr for one payload
};

// A kind without a row here would be written as an empty object, which fromJSON refuses.
constexpr CaseForm kCases[] = {
    {ReclaimSource::Kind::devCache, "devCache", "detectorName", nullptr},
    {ReclaimSource::Kind::appBundle, "appBundle", "bundleId", "displayName"},
    {ReclaimSource::Kind::path, "path", "label", nullptr},
    {ReclaimSource::Kind::unused, "unused", "kind", "label"},
};

std::string textMember(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw std::invalid_argument(std::string("missing text ") + key);
    return it->get<std::string>();
}

}  // namespace

json ReclaimSource::toJSON() const {
    for (const auto& c : kCases) {
        if (c.kind != kind) continue;
        json payload{{c.firstKey, first}};
        if (c.secondKey) payload[c.secondKey] = second;
        return json{{c.name, payload}};
    }
    return json::object();
}

ReclaimSource ReclaimSource::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a source must be an object");
    const CaseForm* found = nullptr;
    int count = 0;
    for (const auto& c : kCases) {
        // The loop runs through the whole table instead of stopping at a match, so that an object
        // naming two kinds is refused like one naming none. Members with unknown names are not
        // counted.
        if (value.contains(c.name)) {
            found = &c;
            ++count;
        }
    }
    if (count != 1) throw std::invalid_argument("Invalid number of keys found, expected one.");
    const json& payload = value.at(found->name);
    if (!payload.is_object()) throw std::invalid_argument("a source payload must be an object");
    ReclaimSource source{found->kind, textMember(payload, found->firstKey), {}};
    // For a kind with one text, `second` stays empty, and a "label" found beside a "detectorName"
    // is ignored.
    if (found->secondKey) source.second = textMember(payload, found->secondKey);
    return source;
}

}  // namespace velmora
