/*
 * Holds the shared steps for reading and writing the JSON of unused detection: dates, typed
 * members, and lists of paths and names. Readers check the type before converting and report a
 * mismatch through fail, so callers see std::invalid_argument rather than the JSON library's own
 * errors. Paths and names are first read as plain text and then decoded by WirePath.
 */
#include "UnusedValues/UnusedJSON.hpp"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/WirePath.hpp"

namespace velmora::UnusedJSON {

namespace {

// Builds messages such as "checked" must be an integer, with the key in quotes. It never returns,
// which lets the callers use the value right after their check.
[[noreturn]] void fail(const char* key, const char* expectation) {
    throw std::invalid_argument(std::string("\"") + key + "\" " + expectation);
}

}  // namespace

double dateNumber(UnusedDate date) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(date.time_since_epoch()).count();
    // Whole seconds and the fraction apart, so the large part stays exact.
    const auto seconds = micros / 1'000'000;
    // Division and remainder both truncate toward zero, so the parts share a sign before the epoch
    // too: -1,500,000 microseconds split into -1 second and -500,000, which add up to -1.5.
    const auto fraction = micros % 1'000'000;
    return (static_cast<double>(seconds) - referenceOffsetSeconds) + static_cast<double>(fraction) / 1e6;
}

// Expects a finite number, since llround has no defined result for infinity or NaN;
// optionalDateMember checks this before calling.
UnusedDate dateFromNumber(double seconds) {
    const double unix = seconds + referenceOffsetSeconds;
    // Rounding rather than truncating recovers the microsecond when the binary fraction lies
    // slightly below it.
    const auto micros = static_cast<std::int64_t>(std::llround(unix * 1e6));
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::microseconds(micros)));
}

std::optional<std::string> text(const nlohmann::ordered_json& value) {
    try {
        // Strict handling makes dump throw on bytes that are not UTF-8 instead of replacing or
        // dropping them; the -1 keeps the output on one line.
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::ordered_json::type_error&) {
        return std::nullopt;  // text that is not UTF-8
    }
}

// The result refers into the given object and must not outlive it. A key holding null counts as
// present, so the typed readers refuse it for its type.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) fail(key, "is missing");
    return *found;
}

std::string stringMember(const nlohmann::json& object, const char* key) {
    const auto& value = member(object, key);
    if (!value.is_string()) fail(key, "must be text");
    return value.get<std::string>();
}

bool boolMember(const nlohmann::json& object, const char* key) {
    const auto& value = member(object, key);
    if (!value.is_boolean()) fail(key, "must be true or false");
    return value.get<bool>();
}

std::int64_t integerMember(const nlohmann::json& object, const char* key) {
    const auto& value = member(object, key);
    // 5 passes and 5.0 is refused, because the library keeps a number written with a decimal point
    // as floating.
    if (!value.is_number_integer()) fail(key, "must be an integer");
    return value.get<std::int64_t>();
}

std::optional<std::string> optionalStringMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // A missing key and an explicit null both mean no value; another type still throws.
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) fail(key, "must be text");
    return found->get<std::string>();
}

std::optional<UnusedDate> optionalDateMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_number()) fail(key, "must be a number of seconds");
    const double seconds = found->get<double>();
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) fail(key, "is out of range");
    return dateFromNumber(seconds);
}

std::vector<std::string> stringArray(const nlohmann::json& value, const char* key) {
    if (!value.is_array()) fail(key, "must be a list of texts");
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const auto& element : value) {
        // One element that is not text refuses the whole list; an empty list is accepted.
        if (!element.is_string()) fail(key, "must be a list of texts");
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

nlohmann::ordered_json pathList(const std::vector<std::string>& paths) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& path : paths) list.push_back(WirePath::text(path));
    return list;
}

std::string pathMember(const nlohmann::json& object, const char* key) {
    return WirePath::path(stringMember(object, key));
}

// Names use a different WirePath pair than paths, so a list written here must be read with
// nameArray, and one from pathList with pathArray.
nlohmann::ordered_json nameList(const std::vector<std::string>& names) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& name : names) list.push_back(WirePath::nameText(name));
    return list;
}

std::optional<std::string> optionalNameMember(const nlohmann::json& object, const char* key) {
    auto text = optionalStringMember(object, key);
    if (text) return WirePath::name(*text);
    return text;
}

std::vector<std::string> pathArray(const nlohmann::json& value, const char* key) {
    auto paths = stringArray(value, key);
    // Decoding in place starts only after stringArray has accepted every element.
    for (auto& path : paths) path = WirePath::path(path);
    return paths;
}

std::vector<std::string> nameArray(const nlohmann::json& value, const char* key) {
    auto names = stringArray(value, key);
    for (auto& name : names) name = WirePath::name(name);
    return names;
}

// Hands back the same reference, so the check can wrap an argument, as in pathMember(object(...),
// "path"); `what` serves only the error message.
const nlohmann::json& object(const nlohmann::json& value, const char* what) {
    if (!value.is_object()) fail(what, "must be an object");
    return value;
}

}  // namespace velmora::UnusedJSON
