// The watch-rule state's stored form.
#include "DiskWatch/WatchRuleState.hpp"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Model/JSONText.hpp"

namespace velmora {

namespace {

using nlohmann::json;

// Dates outside the years 1 to 9999 are no dates; keeping them out also
// keeps every difference of two stored dates within the integer range.
constexpr double earliestSeconds = -62135596800.0;
constexpr double latestSeconds = 253402300799.0;

// A whole figure as an integer, any other as a floating-point number, so
// that a date on a whole second reads 1700000000 rather than 1700000000.0.
json number(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 9e15) return static_cast<std::int64_t>(value);
    return value;
}

json dateJSON(Date date) {
    return number(static_cast<double>(date.time_since_epoch().count()) / 1e6);
}

Date dateFromJSON(const json& value) {
    if (!value.is_number()) throw std::invalid_argument("a date is not a number");
    const double seconds = value.get<double>();
    if (!(seconds >= earliestSeconds && seconds <= latestSeconds)) throw std::invalid_argument("a date out of range");
    return Date{std::chrono::microseconds{static_cast<std::int64_t>(std::llround(seconds * 1e6))}};
}

std::int64_t integerFromJSON(const json& value) {
    if (!value.is_number_integer()) throw std::invalid_argument("a byte count is not an integer");
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        throw std::invalid_argument("a byte count out of range");
    }
    return value.get<std::int64_t>();
}

// A key that may be missing or null: nothing then.
const json* optionalKey(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const json& requiredKey(const json& object, const char* name) {
    const auto* value = optionalKey(object, name);
    if (value == nullptr) throw std::invalid_argument(fmt::format("\"{}\" is missing", name));
    return *value;
}

const json& objectValue(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("not an object");
    return value;
}

json sourceJSON(const WatchRuleState::Source& source) {
    json object{{"currentBytes", source.currentBytes},
                {"measuredAt", dateJSON(source.measuredAt)},
                {"origin", std::string(WatchRuleState::rawValue(source.origin))},
                {"scanOnly", source.scanOnly}};
    if (source.notifiedLimitBytes) object["notifiedLimitBytes"] = *source.notifiedLimitBytes;
    if (source.notifiedLevel) object["notifiedLevel"] = *source.notifiedLevel;
    if (source.notifiedBytes) object["notifiedBytes"] = *source.notifiedBytes;
    if (source.lastNotifiedAt) object["lastNotifiedAt"] = dateJSON(*source.lastNotifiedAt);
    return object;
}

WatchRuleState::Source sourceFromJSON(const json& value) {
    const json& object = objectValue(value);
    WatchRuleState::Source source;
    source.currentBytes = integerFromJSON(requiredKey(object, "currentBytes"));
    source.measuredAt = dateFromJSON(requiredKey(object, "measuredAt"));
    const json& origin = requiredKey(object, "origin");
    if (!origin.is_string()) throw std::invalid_argument("the origin is not a text");
    const auto parsed = WatchRuleState::originFromRaw(origin.get<std::string>());
    if (!parsed) throw std::invalid_argument("an unknown origin");
    source.origin = *parsed;
    const json& scanOnly = requiredKey(object, "scanOnly");
    if (!scanOnly.is_boolean()) throw std::invalid_argument("scanOnly is not a flag");
    source.scanOnly = scanOnly.get<bool>();
    if (const auto* v = optionalKey(object, "notifiedLimitBytes")) source.notifiedLimitBytes = integerFromJSON(*v);
    if (const auto* v = optionalKey(object, "notifiedLevel")) {
        const std::int64_t level = integerFromJSON(*v);
        if (level < std::numeric_limits<int>::min() || level > std::numeric_limits<int>::max()) {
            throw std::invalid_argument("a level out of range");
        }
        source.notifiedLevel = static_cast<int>(level);
    }
    if (const auto* v = optionalKey(object, "notifiedBytes")) source.notifiedBytes = integerFromJSON(*v);
    if (const auto* v = optionalKey(object, "lastNotifiedAt")) source.lastNotifiedAt = dateFromJSON(*v);
    return source;
}

}  // namespace

std::string_view WatchRuleState::rawValue(Origin origin) {
    return origin == Origin::live ? "live" : "scan";
}

std::optional<WatchRuleState::Origin> WatchRuleState::originFromRaw(std::string_view text) {
    if (text == "scan") return Origin::scan;
    if (text == "live") return Origin::live;
    return std::nullopt;
}

json WatchRuleState::toJSON() const {
    json sourcesJSON = json::object();
    for (const auto& [name, source] : sources) sourcesJSON[name] = sourceJSON(source);
    json baseline = json::object();
    for (const auto& [name, bytes] : weekBaseline) baseline[name] = bytes;
    json baselineAt = json::object();
    for (const auto& [name, at] : weekBaselineAt) baselineAt[name] = dateJSON(at);
    json object{{"sources", sourcesJSON}, {"weekBaseline", baseline}, {"weekBaselineAt", baselineAt}};
    if (weekStartedAt) object["weekStartedAt"] = dateJSON(*weekStartedAt);
    return object;
}

WatchRuleState WatchRuleState::fromJSON(const json& value) {
    const json& object = objectValue(value);
    WatchRuleState state;
    if (const auto* v = optionalKey(object, "sources")) {
        for (const auto& [name, source] : objectValue(*v).items()) state.sources[name] = sourceFromJSON(source);
    }
    if (const auto* v = optionalKey(object, "weekStartedAt")) state.weekStartedAt = dateFromJSON(*v);
    if (const auto* v = optionalKey(object, "weekBaseline")) {
        for (const auto& [name, bytes] : objectValue(*v).items()) state.weekBaseline[name] = integerFromJSON(bytes);
    }
    if (const auto* v = optionalKey(object, "weekBaselineAt")) {
        for (const auto& [name, at] : objectValue(*v).items()) state.weekBaselineAt[name] = dateFromJSON(at);
    }
    return state;
}

WatchRuleState WatchRuleState::load(const UserDefaults& defaults) {
    const auto value = defaults.object(key);
    if (!value || !value->is_string()) return {};
    const auto parsed = json::parse(value->get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) return {};
    try {
        return fromJSON(parsed);
    } catch (const std::exception&) {
        return {};
    }
}

void WatchRuleState::save(const UserDefaults& defaults, const Logger& log) const {
    std::string text;
    try {
        text = JSONText::compact(toJSON(), JSONText::Slashes::plain);
    } catch (const JSONText::EncodeError&) {
        return;  // a source name that is not UTF-8: the stored state stays
    }
    try {
        defaults.set(key, text);
    } catch (const std::exception& error) {
        log.error(fmt::format("watch rule state not saved: {}", error.what()));
    }
}

}  // namespace velmora
