/*
 * Turns a ledger item into its stored JSON object and back, and works out how much of it was
 * removed. Reading checks the type of a field before taking its value, so a malformed object
 * throws instead of giving a half-filled item.
 */
#include "Ledger/ReclaimLedgerItem.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora {

using nlohmann::json;

std::optional<std::int64_t> ReclaimLedgerItem::removedBytes() const {
    if (!remainingBytes) return std::nullopt;
    const std::int64_t removed = plannedBytes - *remainingBytes;
    // A remainder of 30 out of 100 gives 70; one of 120 gives 0, not -20.
    return removed > 0 ? removed : 0;
}

json ReclaimLedgerItem::toJSON() const {
    json object = {{"path", WirePath::text(path)}, {"plannedBytes", plannedBytes}, {"how", std::string(rawValue(how))}};
    if (remainingBytes) object["remainingBytes"] = *remainingBytes;
    if (fileID) object["fileID"] = *fileID;
    return object;
}

ReclaimLedgerItem ReclaimLedgerItem::fromJSON(const json& object) {
    if (!object.is_object()) throw std::invalid_argument("A ledger item is not an object.");
    const auto path = object.find("path");
    const auto planned = object.find("plannedBytes");
    const auto how = object.find("how");
    if (path == object.end() || !path->is_string() || planned == object.end() ||
        !planned->is_number_integer() || how == object.end() || !how->is_string()) {
        throw std::invalid_argument("A ledger item lacks its path, planned size or kind.");
    }
    ReclaimLedgerItem item;
    // Reverses WirePath::text of toJSON; the two calls must change together or stored paths no
    // longer match.
    item.path = WirePath::path(path->get_ref<const std::string&>());
    item.plannedBytes = planned->get<std::int64_t>();
    const auto& kind = how->get_ref<const std::string&>();
    if (kind == "trashed") {
        item.how = How::trashed;
    } else if (kind == "cleaned") {
        item.how = How::cleaned;
    } else {
        // Falling back to the default kind, trashed, would make inTrashBytes count bytes that may
        // not be in the Trash.
        throw std::invalid_argument("A ledger item has an unknown kind.");
    }
    // A null reads like a missing field and means not measured, which differs from 0, where
    // nothing is left.
    if (const auto remaining = object.find("remainingBytes");
        remaining != object.end() && !remaining->is_null()) {
        if (!remaining->is_number_integer())
            throw std::invalid_argument("A ledger item's remainder is not a number.");
        item.remainingBytes = remaining->get<std::int64_t>();
    }
    if (const auto id = object.find("fileID"); id != object.end() && !id->is_null()) {
        if (!id->is_string()) throw std::invalid_argument("A ledger item's file identity is not text.");
        item.fileID = id->get<std::string>();
    }
    return item;
}

}  // namespace velmora
