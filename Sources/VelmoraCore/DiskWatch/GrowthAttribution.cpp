/*
 * Converts a growth attribution to JSON text and back. Writing leaves absent optional fields out,
 * while reading is strict: helpers throw on a missing mandatory key, a wrong type or an unknown
 * enum text. toJSON and fromJSON let these exceptions through; jsonString and decode turn them
 * into an empty result. Dates are written as UTC text in whole seconds, so a round trip drops
 * fractions of a second.
 */
#include "DiskWatch/GrowthAttribution.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Fails in three ways, all by exception: at() for a missing key, get for a value that is not a
// string, and the throw below for text that fromRaw does not know.
template <class Enum>
Enum required(const nlohmann::json& object, const char* key,
              std::optional<Enum> (*fromRaw)(std::string_view)) {
    auto value = fromRaw(object.at(key).get<std::string>());
    if (!value) throw std::invalid_argument(std::string("unknown text under ") + key);
    return *value;
}

// A key written only when present: missing (or null) reads as absent.
const nlohmann::json* optionalKey(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

Date requiredDate(const nlohmann::json& value) {
    auto date = GrowthAttribution::isoDate(value.get<std::string>());
    if (!date) throw std::invalid_argument("not an ISO 8601 date");
    return *date;
}

nlohmann::json rowJSON(const GrowthAttributionRow& row) {
    nlohmann::json object = nlohmann::json::object();
    object["path"] = row.path;
    object["deltaBytes"] = row.deltaBytes;
    object["liveBytes"] = row.liveBytes;
    object["indexedBytes"] = row.indexedBytes;
    if (row.signature) object["signature"] = *row.signature;
    object["source"] = rawValue(row.source);
    if (row.events) object["events"] = *row.events;
    object["truncated"] = row.truncated;
    return object;
}

// Expects checkRowTypes to have run on the object, because the integer reads here would accept a
// fraction and cut it off.
GrowthAttributionRow rowFromJSON(const nlohmann::json& object) {
    GrowthAttributionRow row;
    row.path = object.at("path").get<std::string>();
    row.deltaBytes = object.at("deltaBytes").get<std::int64_t>();
    row.liveBytes = object.at("liveBytes").get<std::int64_t>();
    row.indexedBytes = object.at("indexedBytes").get<std::int64_t>();
    if (auto value = optionalKey(object, "signature")) row.signature = value->get<std::string>();
    row.source = required<AttributionSource>(object, "source", &attributionSourceFromRaw);
    if (auto value = optionalKey(object, "events")) row.events = value->get<std::int64_t>();
    row.truncated = object.at("truncated").get<bool>();
    return row;
}

// nlohmann's get<> converts between number kinds and truncates; the stored
// form is strict about its types.
void checkTypes(const nlohmann::json& object) {
    if (!object.is_object()) throw std::invalid_argument("not an object");
    // Rejects 1.5 instead of reading it as 1. A missing key passes here: at() in fromJSON later
    // throws for the two mandatory ones, and localSnapshotCount simply stays absent.
    for (const char* key : {"eventDeltaBytes", "attributedBytes", "localSnapshotCount"}) {
        if (auto it = object.find(key); it != object.end() && !it->is_number_integer())
            throw std::invalid_argument(std::string(key) + " is not an integer");
    }
}

void checkRowTypes(const nlohmann::json& row) {
    if (!row.is_object()) throw std::invalid_argument("row is not an object");
    for (const char* key : {"deltaBytes", "liveBytes", "indexedBytes", "events"}) {
        if (auto it = row.find(key); it != row.end() && !it->is_number_integer())
            throw std::invalid_argument(std::string(key) + " is not an integer");
    }
}

}  // namespace

GrowthAttribution::GrowthAttribution(AttributionState state_, std::vector<GrowthAttributionRow> rows_,
                                     std::int64_t eventDeltaBytes_, Date computedAt_,
                                     std::optional<JournalReplayReport> journal_,
                                     std::optional<AttributionFallbackReason> fallbackReason_,
                                     std::optional<std::int64_t> localSnapshotCount_,
                                     std::optional<std::string> indexScanId_, std::optional<Date> indexedAt_)
    : state(state_),
      rows(std::move(rows_)),
      eventDeltaBytes(eventDeltaBytes_),
      computedAt(computedAt_),
      journal(std::move(journal_)),
      fallbackReason(fallbackReason_),
      localSnapshotCount(localSnapshotCount_),
      indexScanId(std::move(indexScanId_)),
      indexedAt(indexedAt_) {
    // Adds in unsigned arithmetic, where overflow wraps around, because signed overflow would be
    // undefined behaviour. Negative deltas still come out right: for 5 and -3 the sum wraps to 2.
    // The loop reads the member `rows`, since the parameter has been moved from.
    std::uint64_t sum = 0;
    for (const auto& row : rows) sum += static_cast<std::uint64_t>(row.deltaBytes);
    attributedBytes = static_cast<std::int64_t>(sum);
}

bool GrowthAttribution::discardCursor() const {
    // An absent reason is unequal to both values, so the result is then false.
    return fallbackReason == AttributionFallbackReason::volumeChanged ||
           fallbackReason == AttributionFallbackReason::idsWrapped;
}

nlohmann::json GrowthAttribution::toJSON() const {
    // nlohmann::json keeps its keys in a sorted map: every object below is
    // written in sorted key order.
    nlohmann::json object = nlohmann::json::object();
    object["state"] = rawValue(state);
    object["rows"] = nlohmann::json::array();
    for (const auto& row : rows) object["rows"].push_back(rowJSON(row));
    object["eventDeltaBytes"] = eventDeltaBytes;
    object["attributedBytes"] = attributedBytes;
    object["computedAt"] = isoDateText(computedAt);
    // The report's own form keeps its field order; stored here it is sorted.
    if (journal) object["journal"] = nlohmann::json::parse(journal->toJSON().dump());
    if (fallbackReason) object["fallbackReason"] = rawValue(*fallbackReason);
    if (localSnapshotCount) object["localSnapshotCount"] = *localSnapshotCount;
    if (indexScanId) object["indexScanId"] = *indexScanId;
    if (indexedAt) object["indexedAt"] = isoDateText(*indexedAt);
    return object;
}

// Builds the value field by field and throws at the first problem, so a caller never receives a
// partly filled attribution. The type checks have to come before the reads they guard.
GrowthAttribution GrowthAttribution::fromJSON(const nlohmann::json& object) {
    checkTypes(object);
    GrowthAttribution attribution;
    attribution.state = required<AttributionState>(object, "state", &attributionStateFromRaw);
    const auto& rows = object.at("rows");
    if (!rows.is_array()) throw std::invalid_argument("rows is not an array");
    for (const auto& row : rows) {
        checkRowTypes(row);
        attribution.rows.push_back(rowFromJSON(row));
    }
    attribution.eventDeltaBytes = object.at("eventDeltaBytes").get<std::int64_t>();
    // Taken as stored and not summed again from the rows, unlike in the constructor.
    attribution.attributedBytes = object.at("attributedBytes").get<std::int64_t>();
    attribution.computedAt = requiredDate(object.at("computedAt"));
    if (auto value = optionalKey(object, "journal"))
        attribution.journal = JournalReplayReport::fromJSON(*value);
    // optionalKey only tests for presence here; required then reads the key again, so an unknown
    // reason fails the whole decoding instead of being dropped.
    if (optionalKey(object, "fallbackReason")) {
        attribution.fallbackReason =
            required<AttributionFallbackReason>(object, "fallbackReason", &attributionFallbackReasonFromRaw);
    }
    if (auto value = optionalKey(object, "localSnapshotCount"))
        attribution.localSnapshotCount = value->get<std::int64_t>();
    if (auto value = optionalKey(object, "indexScanId")) attribution.indexScanId = value->get<std::string>();
    if (auto value = optionalKey(object, "indexedAt")) attribution.indexedAt = requiredDate(*value);
    return attribution;
}

std::optional<std::string> GrowthAttribution::jsonString() const {
    try {
        // dump throws on strings that are not valid UTF-8, which a file path can contain; the
        // caller then gets no text instead of an exception.
        return toJSON().dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<GrowthAttribution> GrowthAttribution::decode(std::string_view text) {
    try {
        auto object = nlohmann::json::parse(text);
        return fromJSON(object);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string GrowthAttribution::isoDateText(Date date) {
    // floor rounds towards the past also before 1970, where a plain cast would round up: -0.25 s
    // becomes -1 s and not 0. The first 19 characters then hold date and time, and the separator
    // at index 10 is replaced, as in "2024-05-01T14:30:05Z".
    const auto whole = std::chrono::floor<std::chrono::seconds>(date);
    std::string text = StoredDateCodec::text(Date{whole}).substr(0, 19);
    text[10] = 'T';
    return text + "Z";
}

std::optional<Date> GrowthAttribution::isoDate(std::string_view text) {
    // Accepts just the 20-character form that isoDateText writes, so fractions and offsets such as
    // +00:00 fail on length. The remaining characters are left to the codec, which receives the
    // text with its T and must accept that separator.
    if (text.size() != 20 || text[10] != 'T' || text[19] != 'Z') return std::nullopt;
    if (text[13] != ':' || text[16] != ':') return std::nullopt;
    return StoredDateCodec::date(text.substr(0, 19));
}

}  // namespace velmora
