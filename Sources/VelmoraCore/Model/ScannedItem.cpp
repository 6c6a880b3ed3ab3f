/*
 * Converts a scanned item to and from JSON and maps file modes to item types. Writing always emits
 * the URL and the file identifier, the rest only when known. Reading demands those two and is
 * lenient with the others: a wrong JSON type, an unknown type name or an unreadable date leaves
 * the member unset. Bad Base64 throws in either identifier.
 */
#include "Model/ScannedItem.hpp"

#include <sys/stat.h>

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "Model/Base64.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

using nlohmann::json;

namespace {

// The stored name of each type, both ways.
constexpr std::pair<ScannedItem::Type, const char*> typeNames[] = {{ScannedItem::Type::folder, "folder"},
                                                                   {ScannedItem::Type::file, "file"},
                                                                   {ScannedItem::Type::other, "other"}};

const char* typeText(ScannedItem::Type type) {
    for (const auto& [known, name] : typeNames)
        if (known == type) return name;
    return "other";
}

// An unknown name gives nothing rather than `other`, so the item's type stays unknown instead of
// claiming a link or device.
std::optional<ScannedItem::Type> typeFrom(const std::string& text) {
    for (const auto& [known, name] : typeNames)
        if (text == name) return known;
    return std::nullopt;
}

std::string encoded(const std::vector<std::uint8_t>& bytes) {
    return Base64::encoded(std::string(bytes.begin(), bytes.end()));
}

// The Base64 text under `key`; nothing when absent, else invalid_argument for bad bytes.
std::optional<std::vector<std::uint8_t>> bytesAt(const json& value, const char* key) {
    const auto found = value.find(key);
    // A value that is not a string counts as absent; for the required identifier, fromJSON turns
    // that into an exception.
    if (found == value.end() || !found->is_string()) return std::nullopt;
    const auto bytes = Base64::decoded(found->get_ref<const std::string&>());
    if (!bytes) throw std::invalid_argument("a scanned item needs Base64 bytes");
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<Date> dateAt(const json& value, const char* key) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_string()) return std::nullopt;
    return StoredDateCodec::date(found->get_ref<const std::string&>());
}

}  // namespace

ScannedItem::Type ScannedItem::typeOfMode(unsigned mode) {
    // The macros look at the file-type bits alone, so permissions play no part: octal 0100644 is a
    // file and 0040755 a folder.
    if (S_ISDIR(mode)) return Type::folder;
    if (S_ISREG(mode)) return Type::file;
    return Type::other;
}

json ScannedItem::toJSON() const {
    // The identifier is written even when it is empty, because fromJSON rejects an object without
    // that key.
    json value{{"url", ReclaimPlanItem::fileURL(realPath)},
               {"fileResourceIdentifier", encoded(fileResourceIdentifier)}};
    if (scanBegan) value["scanBegan"] = StoredDateCodec::text(*scanBegan);
    if (type) value["type"] = typeText(*type);
    if (birthTime) value["birthTime"] = StoredDateCodec::text(*birthTime);
    if (generation) value["generation"] = *generation;
    // Empty means unknown and is left out; fromJSON turns the missing key back into an empty
    // vector.
    if (!folderIdentifier.empty()) value["folderIdentifier"] = encoded(folderIdentifier);
    return value;
}

ScannedItem ScannedItem::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a scanned item must be an object");
    const auto url = value.find("url");
    if (url == value.end() || !url->is_string() || !value.contains("fileResourceIdentifier"))
        throw std::invalid_argument("a scanned item needs url and fileResourceIdentifier");
    const auto path = FileURLPath::of(url->get_ref<const std::string&>());
    auto identifier = bytesAt(value, "fileResourceIdentifier");
    if (!path || !identifier) throw std::invalid_argument("a scanned item needs a file URL and Base64 bytes");
    // Aggregate initialization fills the first two members in declaration order, so realPath and
    // fileResourceIdentifier must stay first in the struct.
    ScannedItem item{*path, std::move(*identifier)};
    item.scanBegan = dateAt(value, "scanBegan");
    item.birthTime = dateAt(value, "birthTime");
    if (const auto type = value.find("type"); type != value.end() && type->is_string())
        item.type = typeFrom(type->get_ref<const std::string&>());
    // Negative, fractional and non-numeric values are ignored. The unsigned member that toJSON
    // writes passes this test.
    if (const auto generation = value.find("generation");
        generation != value.end() && generation->is_number_unsigned())
        item.generation = generation->get<std::uint32_t>();
    item.folderIdentifier = bytesAt(value, "folderIdentifier").value_or(std::vector<std::uint8_t>{});
    return item;
}

}  // namespace velmora
