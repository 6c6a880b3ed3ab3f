/*
 * Converts between the bytes of the disk and text that JSON can carry, in two pairs: text with
 * path, and nameText with name. Sending chooses the form by UTF-8 validity, reading chooses it by
 * the file URL prefix.
 */
#include "Model/WirePath.hpp"

#include "Model/PercentDecoding.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora::WirePath {

std::string text(std::string_view path) {
    if (isValidUTF8(path)) return std::string(path);
    return ReclaimPlanItem::fileURL(path);
}

std::string path(std::string_view text) {
    constexpr std::string_view scheme = "file://";
    if (!text.starts_with(scheme)) return std::string(text);
    std::string_view rest = text.substr(scheme.size());
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::string(text);
    // An escaped NUL would cut the path short where the system reads it.
    return percentDecoded(rest, false).value_or(std::string(text));
}

std::string nameText(std::string_view name) {
    if (isValidUTF8(name)) return std::string(name);
    return ReclaimPlanItem::fileURL("/" + std::string(name));
}

std::string name(std::string_view text) {
    if (!text.starts_with("file:///")) return std::string(text);
    std::string bytes = path(text);
    // Drops the slash that nameText added. When decoding fails, path hands back the URL text
    // itself, which starts with "f" and so stays whole.
    if (bytes.starts_with('/')) bytes.erase(0, 1);
    return bytes;
}

}  // namespace velmora::WirePath
