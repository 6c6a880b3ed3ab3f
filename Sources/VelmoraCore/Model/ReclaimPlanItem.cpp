#include "Model/ReclaimPlanItem.hpp"

#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/PercentDecoding.hpp"

namespace velmora {

namespace {

using nlohmann::json;

bool allowedInPath(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!$&'()*+,-./:;=@_~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string ReclaimPlanItem::fileURL(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (allowedInPath(c)) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

namespace {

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
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    }
    return true;
}

std::optional<std::string> ReclaimPlanItem::filePath() const {
    std::string_view rest = path;
    if (!rest.starts_with("file://")) return std::nullopt;
    rest.remove_prefix(7);
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;
    return percentDecoded(rest);
}

json ReclaimPlanItem::toJSON() const {
    return json{{"path", path},
                {"sizeBytes", sizeBytes},
                {"safety", std::string(rawValue(safety))},
                {"cleanCommand", cleanCommand.toJSON()},
                {"source", source.toJSON()}};
}

ReclaimPlanItem ReclaimPlanItem::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("an item must be an object");
    const auto path = value.find("path");
    const auto size = value.find("sizeBytes");
    const auto safety = value.find("safety");
    const auto command = value.find("cleanCommand");
    const auto source = value.find("source");
    if (path == value.end() || !path->is_string() || size == value.end() || !size->is_number_integer() ||
        safety == value.end() || !safety->is_string() || command == value.end() || source == value.end()) {
        throw std::invalid_argument("an item needs path, sizeBytes, safety, cleanCommand and source");
    }
    if (!isURLText(path->get_ref<const std::string&>())) throw std::invalid_argument("path is not a URL");
    const auto tier = reclaimSafetyFromRaw(safety->get_ref<const std::string&>());
    if (!tier) throw std::invalid_argument("unknown safety");
    return {path->get<std::string>(), size->get<int64_t>(), *tier, CleanCommand::fromJSON(*command),
            ReclaimSource::fromJSON(*source)};
}

}  // namespace velmora
