// Writing and reading the growth explanation document.
#include "Investigation/GrowthExplanationDocument.hpp"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "Investigation/GrowthExplainer.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

using json = nlohmann::json;

// Seconds from 1970-01-01 to 2001-01-01.
constexpr double referenceOffset = 978'307'200.0;

// Turns a growth explanation into JSON text and back, and ties that text to a growth event.
// Writing runs from encode through documentJSON; reading runs from decode through readDocument,
// whose helpers throw Broken at the first broken rule, so no half-read explanation gets out. The
// chosen date form is handed down through the whole read, so all dates of one document are read
// the same way. store writes the encoded text to an event, and storedFor decodes it and fits it to
// the event's present size.
enum class DateForm { iso, reference, unixEpoch };

// Ends one reading attempt from any depth. It stays inside this file: decode catches it and goes
// on to the next date form, or returns nothing after the last.
struct Broken : std::runtime_error {
    Broken() : std::runtime_error("not a growth explanation") {}
};

// An unset optional leaves its key out instead of writing null. A zero is still written, so a
// deltaBytes of 0 comes back as 0 and not as absent.
json subjectJSON(const GrowthSubject& s) {
    json o = json::object();
    o["kind"] = std::string(rawValue(s.kind));
    if (s.eventId) o["eventId"] = *s.eventId;
    if (s.start) o["start"] = GrowthAttribution::isoDateText(*s.start);
    if (s.end) o["end"] = GrowthAttribution::isoDateText(*s.end);
    if (s.deltaBytes) o["deltaBytes"] = *s.deltaBytes;
    if (s.dateField) o["dateField"] = *s.dateField;
    if (s.indexedAt) o["indexedAt"] = GrowthAttribution::isoDateText(*s.indexedAt);
    return o;
}

// The keys written here must stay the ones readDocument asks for. A required key dropped or
// renamed on this side alone makes each later decode of the new documents fail.
json documentJSON(const GrowthExplanation& e) {
    json o = json::object();
    o["subject"] = subjectJSON(e.subject);
    o["headline"] = e.headline;
    o["facts"] = e.facts;
    // Set to an array before the loop so that an empty list is written as []. Left unset, the key
    // would be missing, and the reader requires it.
    o["groups"] = json::array();
    for (const auto& g : e.groups) {
        // Each inner pair starts with a string, so the library builds an object from the list and
        // appends that to the array.
        o["groups"].push_back({{"label", g.label},
                               {"bytes", g.bytes},
                               {"source", GrowthExplanationSources::rawValue(g.source)},
                               {"itemCount", g.itemCount}});
    }
    o["items"] = json::array();
    for (const auto& i : e.items) {
        json item = {{"path", i.path}, {"deltaBytes", i.deltaBytes}};
        if (i.label) item["label"] = *i.label;
        if (i.source) item["source"] = GrowthExplanationSources::rawValue(*i.source);
        if (i.detail) item["detail"] = *i.detail;
        if (i.category) item["category"] = *i.category;
        o["items"].push_back(std::move(item));
    }
    o["reclaimable"] = json::array();
    for (const auto& r : e.reclaimable) {
        o["reclaimable"].push_back({{"path", r.path},
                                    {"title", r.title},
                                    {"bytes", r.bytes},
                                    {"tier", rawValue(r.tier)},
                                    {"source", rawValue(r.source)},
                                    {"detail", r.detail},
                                    {"planKey", r.planKey}});
    }
    o["totalBytes"] = e.totalBytes;
    o["explainedBytes"] = e.explainedBytes;
    o["unexplainedBytes"] = e.unexplainedBytes;
    o["sources"] = json::array();
    for (const auto source : e.sources) o["sources"].push_back(GrowthExplanationSources::rawValue(source));
    if (e.snapshotCount) o["snapshotCount"] = *e.snapshotCount;
    return o;
}

// Reading helpers: every failure is Broken.
const json& required(const json& o, const char* key) {
    // Missing and null both fail here, while 0, an empty text and an empty array count as present.
    // The result refers into the parsed document and is valid only as long as that document lives.
    if (!o.is_object()) throw Broken();
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) throw Broken();
    return *it;
}

// Null is treated like a missing key. A value that is present but of the wrong type still fails
// the document, because the caller passes it on to text, integer, date or enumeration.
const json* optional(const json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string text(const json& value) {
    if (!value.is_string()) throw Broken();
    return value.get<std::string>();
}

std::int64_t integer(const json& value) {
    // A number written with a fraction or exponent, such as 5.0, is parsed as floating point and
    // is refused, even when its value is whole.
    if (value.is_number_integer()) {
        // The parser keeps non-negative numbers as unsigned 64-bit. 9223372036854775807 still fits
        // the signed result, but 9223372036854775808 would turn negative in the conversion, so it
        // fails instead.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            throw Broken();
        }
        return value.get<std::int64_t>();
    }
    throw Broken();
}

Date date(const json& value, DateForm form) {
    if (form == DateForm::iso) {
        // A number fails in text at this point, which is what sends a document with numeric dates
        // on to the next form.
        const auto parsed = GrowthAttribution::isoDate(text(value));
        if (!parsed) throw Broken();
        return *parsed;
    }
    if (!value.is_number()) throw Broken();
    // Both numeric forms end up as seconds since 1970. In the reference form 0 becomes 978307200,
    // which is the start of 2001; in the Unix form the number is used as it is.
    const double seconds = value.get<double>() + (form == DateForm::reference ? referenceOffset : 0.0);
    // Seconds beyond what a time point holds fail the document.
    const double limit = static_cast<double>(Date::max().time_since_epoch().count()) / 1e6;
    // Tested before the conversion, since rounding an infinite or too large value to a 64-bit
    // integer gives no defined result. Fractions are kept to the nearest microsecond: 1.5 seconds
    // becomes 1500000.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= limit) throw Broken();
    return Date{std::chrono::microseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6)))};
}

// T is named by the caller and F is deduced from the lookup function. A name the lookup doesn't
// know fails the whole document, so a stored name that is renamed or removed makes older documents
// unreadable.
template <class T, class F>
T enumeration(const json& value, F fromRaw) {
    const auto parsed = fromRaw(text(value));
    if (!parsed) throw Broken();
    return *parsed;
}

GrowthSubject readSubject(const json& o, DateForm form) {
    if (!o.is_object()) throw Broken();
    GrowthSubject s;
    s.kind = enumeration<GrowthSubject::Kind>(required(o, "kind"), growthSubjectKindFromRaw);
    if (const auto* v = optional(o, "eventId")) s.eventId = integer(*v);
    if (const auto* v = optional(o, "start")) s.start = date(*v, form);
    if (const auto* v = optional(o, "end")) s.end = date(*v, form);
    if (const auto* v = optional(o, "deltaBytes")) s.deltaBytes = integer(*v);
    if (const auto* v = optional(o, "dateField")) s.dateField = text(*v);
    if (const auto* v = optional(o, "indexedAt")) s.indexedAt = date(*v, form);
    return s;
}

const json& array(const json& value) {
    if (!value.is_array()) throw Broken();
    return value;
}

// Unknown keys are ignored, but a new key read through required would reject documents stored
// before it existed; read such a key through optional. The explanation is built in a local, so a
// throw discards everything read so far.
GrowthExplanation readDocument(const json& o, DateForm form) {
    if (!o.is_object()) throw Broken();
    GrowthExplanation e;
    e.subject = readSubject(required(o, "subject"), form);
    e.headline = text(required(o, "headline"));
    for (const auto& fact : array(required(o, "facts"))) e.facts.push_back(text(fact));
    for (const auto& g : array(required(o, "groups"))) {
        // The values fill the group by position, so their order here must follow the order of the
        // fields in GrowthLabelGroup, not that of the keys in the text.
        e.groups.push_back({text(required(g, "label")), integer(required(g, "bytes")),
                            enumeration<GrowthExplanationSource>(required(g, "source"), GrowthExplanationSources::fromRaw),
                            integer(required(g, "itemCount"))});
    }
    for (const auto& i : array(required(o, "items"))) {
        // Path and size are required; the four optionals start empty and are set only when their
        // key is present, mirroring what documentJSON leaves out.
        GrowthExplainedItem item{text(required(i, "path")), integer(required(i, "deltaBytes")), std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt};
        if (const auto* v = optional(i, "label")) item.label = text(*v);
        if (const auto* v = optional(i, "source")) {
            item.source = enumeration<GrowthExplanationSource>(*v, GrowthExplanationSources::fromRaw);
        }
        if (const auto* v = optional(i, "detail")) item.detail = text(*v);
        if (const auto* v = optional(i, "category")) item.category = text(*v);
        e.items.push_back(std::move(item));
    }
    for (const auto& r : array(required(o, "reclaimable"))) {
        e.reclaimable.push_back({text(required(r, "path")), text(required(r, "title")), integer(required(r, "bytes")),
                                 enumeration<ReclaimSafety>(required(r, "tier"), reclaimSafetyFromRaw),
                                 enumeration<ReclaimableSource>(required(r, "source"), reclaimableSourceFromRaw),
                                 text(required(r, "detail")), text(required(r, "planKey"))});
    }
    e.totalBytes = integer(required(o, "totalBytes"));
    e.explainedBytes = integer(required(o, "explainedBytes"));
    e.unexplainedBytes = integer(required(o, "unexplainedBytes"));
    for (const auto& source : array(required(o, "sources"))) {
        e.sources.push_back(enumeration<GrowthExplanationSource>(source, GrowthExplanationSources::fromRaw));
    }
    if (const auto* v = optional(o, "snapshotCount")) e.snapshotCount = integer(*v);
    return e;
}

}  // namespace

std::optional<std::string> GrowthExplanationDocument::encode(const GrowthExplanation& explanation) {
    try {
        // nlohmann's object keeps its keys sorted, which is the order wanted.
        return documentJSON(explanation).dump();
    } catch (const json::exception&) {
        return std::nullopt;  // a text that is not valid UTF-8
    }
}

std::optional<GrowthExplanation> GrowthExplanationDocument::decode(std::string_view text, DateForms forms) {
    json document;
    try {
        // Parsed once, outside the loop over date forms, because text that is not JSON fails the
        // same way under each of them.
        document = json::parse(text);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    // The order decides: the first form under which the whole document reads is the answer. A
    // document without dates therefore succeeds at once with the ISO form.
    std::vector<DateForm> tries{DateForm::iso, DateForm::reference};
    if (forms == DateForms::storedOrUnix) tries.push_back(DateForm::unixEpoch);
    for (const auto form : tries) {
        try {
            return readDocument(document, form);
        } catch (const Broken&) {
            // The next date form reads the whole document again.
        } catch (const json::exception&) {
        }
    }
    return std::nullopt;
}

bool GrowthExplanationDocument::store(IndexStore& store, std::int64_t eventId, const GrowthExplanation& explanation) {
    // Encoding comes before the write, so a failure here leaves whatever the event already held
    // untouched.
    const auto text = encode(explanation);
    if (!text) {
        Logger::index().warning(
            "A growth explanation holds a path or label that is not valid UTF-8; nothing was stored for the event.");
        return false;
    }
    DiskWatchStore::setGrowthExplanation(store, eventId, *text);
    return true;
}

std::optional<GrowthExplanation> GrowthExplanationDocument::storedFor(const GrowthEvent& event,
                                                                      std::string_view home,
                                                                      const std::string& timeZone,
                                                                      DateForms forms) {
    if (!event.explanationJSON) return std::nullopt;
    auto stored = decode(*event.explanationJSON, forms);
    if (!stored) return std::nullopt;
    // The stored sums belong to the size the event had when it was explained, so the decoded value
    // is not returned directly but passes through forEventSize with the event's current
    // deltaBytes.
    return GrowthExplainer::forEventSize(std::move(*stored), event.deltaBytes, home, timeZone);
}

}  // namespace velmora
