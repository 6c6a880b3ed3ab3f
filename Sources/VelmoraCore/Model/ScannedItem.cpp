#include "Model/ScannedItem.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/Base64.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

using nlohmann::json;

json ScannedItem::toJSON() const {
    const std::string bytes(fileResourceIdentifier.begin(), fileResourceIdentifier.end());
    json value{{"url", ReclaimPlanItem::fileURL(realPath)},
               {"fileResourceIdentifier", Base64::encoded(bytes)}};
    if (scanBegan) value["scanBegan"] = StoredDateCodec::text(*scanBegan);
    return value;
}

ScannedItem ScannedItem::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a scanned item must be an object");
    const auto url = value.find("url");
    const auto identifier = value.find("fileResourceIdentifier");
    if (url == value.end() || !url->is_string() || identifier == value.end() || !identifier->is_string())
        throw std::invalid_argument("a scanned item needs url and fileResourceIdentifier");
    const auto path = FileURLPath::of(url->get_ref<const std::string&>());
    const auto bytes = Base64::decoded(identifier->get_ref<const std::string&>());
    if (!path || !bytes) throw std::invalid_argument("a scanned item needs a file URL and Base64 bytes");
    ScannedItem item{*path, std::vector<std::uint8_t>(bytes->begin(), bytes->end())};
    if (const auto began = value.find("scanBegan"); began != value.end() && began->is_string()) {
        item.scanBegan = StoredDateCodec::date(began->get_ref<const std::string&>());
    }
    return item;
}

}  // namespace velmora
