/*
 * Converts plan items to and from JSON, and translates between stored locations and the URL texts
 * that items carry. planURL and fileURL lead from a location to a URL; filePath and
 * storedLocationOf lead back. Escaping works on bytes, so a file path that is not valid UTF-8
 * survives the round trip and can still be stored in JSON as plain ASCII.
 */
#include "Model/ReclaimPlanItem.hpp"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/DevCacheRecord.hpp"
#include "Model/PercentDecoding.hpp"
#include "Model/PercentEncoding.hpp"

namespace velmora {

namespace {

using nlohmann::json;

// The characters a file URL's path keeps as they are.
constexpr std::string_view kPathCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$&'()*+,-./:;=@_~";

}  // namespace

// '%', '?' and '#' are not among the kept characters: a literal "%" becomes "%25", which filePath
// turns back, and a "?" in a name cannot start a query.
std::string ReclaimPlanItem::fileURL(std::string_view absolutePath) {
    return "file://" + percentEncoded(absolutePath, kPathCharacters);
}

namespace {

// The casts matter because the <cctype> functions are undefined for negative char values.
bool isScheme(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::string ReclaimPlanItem::planURL(std::string_view storedPath) {
    if (storedPath.starts_with('/')) return fileURL(storedPath);
    const auto separator = storedPath.find("://");
    if (separator != std::string_view::npos && isScheme(storedPath.substr(0, separator))) {
        std::string rest(storedPath.substr(separator + 3));
        return std::string(storedPath.substr(0, separator)) + "://local" + fileURL("/" + rest).substr(7);
    }
    return fileURL("/" + std::string(storedPath));
}

bool ReclaimPlanItem::isURLText(std::string_view text) {
    const auto separator = text.find(':');
    if (separator == std::string_view::npos || !isScheme(text.substr(0, separator))) return false;
    for (char c : text) {
        // Only 0x21 to 0x7E may appear, so spaces, control characters and non-ASCII bytes must
        // already be escaped.
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    }
    return true;
}

std::optional<std::string> ReclaimPlanItem::filePath() const {
    std::string_view rest = path;
    if (!rest.starts_with("file://")) return std::nullopt;
    rest.remove_prefix(7);
    // Removes 9 of the 10 matched characters to keep the slash: "localhost/tmp" becomes "/tmp".
    // Any other host fails the next test.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;
    return percentDecoded(rest);
}

std::string ReclaimPlanItem::storedLocationOf(std::string_view url) {
    ReclaimPlanItem probe;
    probe.path = std::string(url);
    // The probe item exists only to reuse filePath. A file URL with a broken escape has no path
    // either, so it takes the same fallback as a pseudo URL.
    if (auto path = probe.filePath()) return *path;
    return DevCacheRecord::storedPath(url);
}

json ReclaimPlanItem::toJSON() const {
    json value{{"path", path},
               {"sizeBytes", sizeBytes},
               {"safety", std::string(rawValue(safety))},
               {"cleanCommand", cleanCommand.toJSON()},
               {"source", source.toJSON()}};
    if (scanned) value["scanned"] = scanned->toJSON();
    if (keptByOtherNames != 0) value["keptByOtherNames"] = keptByOtherNames;
    return value;
}

ReclaimPlanItem ReclaimPlanItem::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("an item must be an object");
    const auto path = value.find("path");
    const auto size = value.find("sizeBytes");
    const auto safety = value.find("safety");
    const auto command = value.find("cleanCommand");
    const auto source = value.find("source");
    // The size must be a JSON integer, so 12.0 is refused. The command and source are only tested
    // for presence, since their own fromJSON calls check the content.
    if (path == value.end() || !path->is_string() || size == value.end() || !size->is_number_integer() ||
        safety == value.end() || !safety->is_string() || command == value.end() || source == value.end()) {
        throw std::invalid_argument("an item needs path, sizeBytes, safety, cleanCommand and source");
    }
    if (!isURLText(path->get_ref<const std::string&>())) throw std::invalid_argument("path is not a URL");
    const auto tier = reclaimSafetyFromRaw(safety->get_ref<const std::string&>());
    if (!tier) throw std::invalid_argument("unknown safety");
    ReclaimPlanItem item{path->get<std::string>(), size->get<int64_t>(), *tier,
                         CleanCommand::fromJSON(*command), ReclaimSource::fromJSON(*source)};
    // Items written before the scan's identity was kept have none.
    if (const auto scanned = value.find("scanned"); scanned != value.end() && !scanned->is_null())
        item.scanned = ScannedItem::fromJSON(*scanned);
    // Unlike the required members, a value of the wrong type is ignored here and leaves the count
    // at 0.
    if (const auto kept = value.find("keptByOtherNames"); kept != value.end() && kept->is_number_integer())
        item.keptByOtherNames = kept->get<int64_t>();
    return item;
}

}  // namespace velmora
