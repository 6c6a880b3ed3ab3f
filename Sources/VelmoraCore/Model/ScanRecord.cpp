/*
 * Hashes scan records and converts them to and from JSON. The hash folds field after field into
 * one seed and covers the fields that the record's equality compares, so equal records hash alike.
 * nlohmann finds to_json and from_json by their names and signatures; both pass the identifier and
 * the dates through text helpers. A field added to the record needs a line in both converters, or
 * it is lost on the way through JSON.
 */
#include "Model/ScanRecord.hpp"

#include <functional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Model/Base64.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

void combine(std::size_t& seed, std::size_t value) {
    // Mixing the shifted seed back in makes the order of calls matter, so swapping the values of
    // two fields normally changes the hash.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
void combineOptional(std::size_t& seed, const std::optional<T>& value) {
    // The mark keeps neighbours apart: without it, a category "x" with no bundleId would feed the
    // same values as a bundleId "x" with no category.
    combine(seed, value.has_value() ? 1 : 0);
    if (value) combine(seed, std::hash<T>{}(*value));
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    return Base64::encoded(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> unbase64(const std::string& text) {
    const auto bytes = Base64::decoded(text);
    if (!bytes) throw std::invalid_argument("fileResourceIdentifier is not base64");
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

Date decodeDate(const nlohmann::json& value) {
    const auto parsed = StoredDateCodec::date(value.get<std::string>());
    // Undecodable text throws std::invalid_argument, but a value that is not a string throws
    // nlohmann's type error from get, so callers have to expect both.
    if (!parsed) throw std::invalid_argument("not a stored date: " + value.get<std::string>());
    return *parsed;
}

template <class T>
std::optional<T> optionalField(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    // An explicit null counts as absent; a present value of the wrong type still throws in get.
    if (it == json.end() || it->is_null()) return std::nullopt;
    return it->get<T>();
}

}  // namespace

std::size_t ScanRecordHash::operator()(const ScanRecord& r) const noexcept {
    std::size_t seed = 0;
    combineOptional(seed, r.id);
    combine(seed, std::hash<std::string>{}(r.path));
    // The standard library has no hash for a byte vector, so its bytes are viewed in place as
    // text.
    combine(seed, std::hash<std::string_view>{}(
                      std::string_view(reinterpret_cast<const char*>(r.fileResourceIdentifier.data()),
                                       r.fileResourceIdentifier.size())));
    combine(seed, std::hash<std::int64_t>{}(r.size));
    combine(seed, std::hash<std::int64_t>{}(r.allocSize));
    combine(seed, std::hash<std::int64_t>{}(r.linkCount));
    combine(seed, r.mayShareBlocks ? 1 : 0);
    combine(seed, std::hash<std::int64_t>{}(r.modifiedAt.time_since_epoch().count()));
    combine(seed, r.isDirectory ? 1 : 0);
    combine(seed, r.isRegularFile ? 1 : 0);
    combine(seed, std::hash<std::string>{}(r.scanId));
    combineOptional(seed, r.category);
    combineOptional(seed, r.bundleId);
    combineOptional(seed, r.lensTags);
    // Done by hand because the date is hashed through its tick count, while combineOptional needs
    // a std::hash for the type itself. The presence mark works the same way.
    combine(seed, r.addedAt.has_value() ? 1 : 0);
    if (r.addedAt) combine(seed, std::hash<std::int64_t>{}(r.addedAt->time_since_epoch().count()));
    return seed;
}

void to_json(nlohmann::json& json, const ScanRecord& r) {
    // Replaces whatever the target held, so no old keys survive next to the new ones.
    json = nlohmann::json::object();
    if (r.id) json["id"] = *r.id;
    json["path"] = r.path;
    json["fileResourceIdentifier"] = base64(r.fileResourceIdentifier);
    json["size"] = r.size;
    json["allocSize"] = r.allocSize;
    json["linkCount"] = r.linkCount;
    json["mayShareBlocks"] = r.mayShareBlocks;
    json["modifiedAt"] = StoredDateCodec::text(r.modifiedAt);
    if (r.addedAt) json["addedAt"] = StoredDateCodec::text(*r.addedAt);
    json["isDirectory"] = r.isDirectory;
    json["isRegularFile"] = r.isRegularFile;
    json["scanId"] = r.scanId;
    if (r.category) json["category"] = *r.category;
    if (r.bundleId) json["bundleId"] = *r.bundleId;
    if (r.lensTags) json["lensTags"] = *r.lensTags;
}

// Fields are assigned one after another, so an exception leaves `r` partly overwritten; use it
// only after a normal return.
void from_json(const nlohmann::json& json, ScanRecord& r) {
    r.id = optionalField<std::int64_t>(json, "id");
    r.path = json.at("path").get<std::string>();
    r.fileResourceIdentifier = unbase64(json.at("fileResourceIdentifier").get<std::string>());
    r.size = json.at("size").get<std::int64_t>();
    r.allocSize = json.at("allocSize").get<std::int64_t>();
    r.linkCount = json.at("linkCount").get<std::int64_t>();
    r.mayShareBlocks = json.at("mayShareBlocks").get<bool>();
    r.modifiedAt = decodeDate(json.at("modifiedAt"));
    // Read without optionalField because the stored form is text that decodeDate has to parse.
    const auto added = json.find("addedAt");
    r.addedAt =
        (added == json.end() || added->is_null()) ? std::nullopt : std::optional<Date>(decodeDate(*added));
    r.isDirectory = json.at("isDirectory").get<bool>();
    r.isRegularFile = json.at("isRegularFile").get<bool>();
    r.scanId = json.at("scanId").get<std::string>();
    r.category = optionalField<std::string>(json, "category");
    r.bundleId = optionalField<std::string>(json, "bundleId");
    r.lensTags = optionalField<std::string>(json, "lensTags");
}

}  // namespace velmora
