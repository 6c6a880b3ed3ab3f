/*
 * Converts a file-search filter to JSON and back. Reading goes through small typed helpers that
 * separate an absent key, which gives nothing, from a wrong value, which throws a private type.
 * The reader catches that type at its end, so one bad field rejects the whole filter and callers
 * see only an empty result.
 */
#include "Query/QueryFilter.hpp"

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Thrown by the helpers below and caught in fromJSON; it must not leave this file.
struct ReadFailure {};

// Treats a missing key and an explicit null alike. The pointer refers into json and lives no
// longer than it does.
const nlohmann::json* member(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::int64_t> integer(const nlohmann::json& json, const char* key) {
    const auto* value = member(json, key);
    if (value == nullptr) return std::nullopt;
    // A number written with a fraction, such as 5.0, is not an integer here and fails the read.
    if (value->is_number_integer()) return value->get<std::int64_t>();
    throw ReadFailure{};
}

std::optional<std::string> text(const nlohmann::json& json, const char* key) {
    const auto* value = member(json, key);
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    throw ReadFailure{};
}

std::optional<Date> date(const nlohmann::json& json, const char* key) {
    const auto value = text(json, key);
    if (!value) return std::nullopt;
    if (auto parsed = StoredDateCodec::date(*value)) return parsed;
    throw ReadFailure{};
}

}  // namespace

nlohmann::ordered_json QueryFilter::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Tests whether a value is present, not what it is: a minBytes of 0 or a neverOpened of false
    // is still written.
    if (category) json["category"] = Categories::rawValue(*category);
    if (pathPrefix) json["pathPrefix"] = *pathPrefix;
    if (minBytes) json["minBytes"] = *minBytes;
    if (maxBytes) json["maxBytes"] = *maxBytes;
    if (addedAfter) json["addedAfter"] = StoredDateCodec::text(*addedAfter);
    if (addedBefore) json["addedBefore"] = StoredDateCodec::text(*addedBefore);
    if (modifiedAfter) json["modifiedAfter"] = StoredDateCodec::text(*modifiedAfter);
    if (modifiedBefore) json["modifiedBefore"] = StoredDateCodec::text(*modifiedBefore);
    if (neverOpened) json["neverOpened"] = *neverOpened;
    // Written without a condition, since fromJSON refuses an object that lacks it.
    json["sort"] = FileSorts::rawValue(sort);
    if (limit) json["limit"] = *limit;
    return json;
}

std::optional<QueryFilter> QueryFilter::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    try {
        QueryFilter filter;
        const auto sortText = text(json, "sort");
        const auto sort = sortText ? FileSorts::fromRaw(*sortText) : std::nullopt;
        // Covers both a missing "sort" and an unknown text; the struct's default order is not used
        // as a substitute.
        if (!sort) return std::nullopt;
        filter.sort = *sort;
        if (const auto categoryText = text(json, "category")) {
            filter.category = Categories::fromRaw(*categoryText);
            if (!filter.category) return std::nullopt;
        }
        filter.pathPrefix = text(json, "pathPrefix");
        filter.minBytes = integer(json, "minBytes");
        filter.maxBytes = integer(json, "maxBytes");
        filter.addedAfter = date(json, "addedAfter");
        filter.addedBefore = date(json, "addedBefore");
        filter.modifiedAfter = date(json, "modifiedAfter");
        filter.modifiedBefore = date(json, "modifiedBefore");
        if (const auto* never = member(json, "neverOpened")) {
            if (!never->is_boolean()) return std::nullopt;
            filter.neverOpened = never->get<bool>();
        }
        // Taken as stored: neither the row limit nor the order of minimum and maximum is checked
        // here.
        filter.limit = integer(json, "limit");
        return filter;
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

}  // namespace velmora
