// The one JSON form of the unused tables' text columns: compact, keys in the
// records' field order, and dates as numbers of seconds since 2001-01-01
// 00:00:00 UTC, with their fraction. Records build their objects with these
// helpers; text that is not valid UTF-8 never becomes stored JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/UnusedDate.hpp"

namespace velmora::UnusedJSON {

// Seconds between 1970-01-01 and 2001-01-01, both UTC.
inline constexpr double referenceOffsetSeconds = 978307200.0;

// The stored number of a date, and the date of a stored number (to the
// nearest microsecond, which the number holds exactly for our era).
double dateNumber(UnusedDate date);
UnusedDate dateFromNumber(double seconds);

// The compact text; nothing when some text in the value is not valid UTF-8.
std::optional<std::string> text(const nlohmann::ordered_json& value);

// Readers of one member, for objects that must hold it with the right type.
// Each throws std::invalid_argument naming the key when it does not.
const nlohmann::json& member(const nlohmann::json& object, const char* key);
std::string stringMember(const nlohmann::json& object, const char* key);
bool boolMember(const nlohmann::json& object, const char* key);
std::int64_t integerMember(const nlohmann::json& object, const char* key);
// An optional member: missing or null gives nothing; another type throws.
std::optional<std::string> optionalStringMember(const nlohmann::json& object, const char* key);
std::optional<UnusedDate> optionalDateMember(const nlohmann::json& object, const char* key);
// An array of strings; throws when it is not one.
std::vector<std::string> stringArray(const nlohmann::json& value, const char* key);
// Paths go in WirePath's form, which keeps one that is not UTF-8 whole;
// other bytes of the disk (branch names, lines naming files) go as its names.
// Rows of earlier versions hold plain texts and read the same.
nlohmann::ordered_json pathList(const std::vector<std::string>& paths);
nlohmann::ordered_json nameList(const std::vector<std::string>& names);
std::string pathMember(const nlohmann::json& object, const char* key);
std::optional<std::string> optionalNameMember(const nlohmann::json& object, const char* key);
std::vector<std::string> pathArray(const nlohmann::json& value, const char* key);
std::vector<std::string> nameArray(const nlohmann::json& value, const char* key);
// The object itself; throws when the value is not an object.
const nlohmann::json& object(const nlohmann::json& value, const char* what);

}  // namespace velmora::UnusedJSON
