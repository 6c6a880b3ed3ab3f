/*
 * Turns signals into JSON objects and back, one at a time or as a list. Writing fills an ordered
 * object, so the keys keep the order of the assignments; reading looks members up by key, so their
 * order does not matter there. The two directions must change together, since the reader throws on
 * a missing required key.
 */
#include "UnusedValues/UnusedSignal.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "UnusedValues/UnusedJSON.hpp"

namespace velmora {

nlohmann::ordered_json UnusedSignal::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["kind"] = std::string(rawValue(kind));
    json["verdict"] = std::string(rawValue(verdict));
    if (date) json["date"] = UnusedJSON::dateNumber(*date);
    json["detail"] = detail;
    json["source"] = source;
    json["isStrong"] = isStrong;
    // Tests presence, not content: an empty list is still written as an empty array and reads back
    // as present, which keeps it distinct from no list under the defaulted comparison.
    if (items) json["items"] = UnusedJSON::nameList(*items);
    return json;
}

UnusedSignal UnusedSignal::fromJSON(const nlohmann::json& json) {
    using namespace UnusedJSON;
    const auto& signal = object(json, "signal");
    const auto kind = unusedSignalKindFromRaw(stringMember(signal, "kind"));
    if (!kind) throw std::invalid_argument("\"kind\" is not a signal kind");
    const auto verdict = unusedVerdictFromRaw(stringMember(signal, "verdict"));
    if (!verdict) throw std::invalid_argument("\"verdict\" is not a verdict");
    UnusedSignal result;
    result.kind = *kind;
    result.verdict = *verdict;
    result.date = optionalDateMember(signal, "date");
    result.detail = stringMember(signal, "detail");
    result.source = stringMember(signal, "source");
    result.isStrong = boolMember(signal, "isStrong");
    // A null counts as absent, like the other optional member, date; a value of another type goes
    // to nameArray, which throws.
    if (const auto items = signal.find("items"); items != signal.end() && !items->is_null()) {
        result.items = nameArray(*items, "items");
    }
    return result;
}

nlohmann::ordered_json UnusedSignal::listJSON(const std::vector<UnusedSignal>& signals) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& signal : signals) list.push_back(signal.toJSON());
    return list;
}

std::vector<UnusedSignal> UnusedSignal::listFromJSON(const nlohmann::json& json) {
    if (!json.is_array()) throw std::invalid_argument("signals must be a list");
    std::vector<UnusedSignal> signals;
    signals.reserve(json.size());
    // One bad element ends the whole read with its exception, so a caller never gets a shortened
    // list.
    for (const auto& element : json) signals.push_back(fromJSON(element));
    return signals;
}

}  // namespace velmora
