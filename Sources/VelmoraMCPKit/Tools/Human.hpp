// Plain-language renderings for the summaries: counts, scan ages, percents,
// tier words and day labels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora::Human {

// "1 scan", "0 scans", "2,048 files", "2 entries" with the plural given.
std::string count(std::int64_t n, const std::string& singular, const std::optional<std::string>& plural = std::nullopt);

// "under 1 h old", "5 h old", "3 days old" from a "scan_age" value.
std::optional<std::string> age(const JSONValue* scanAge);

// "42%", "4.2%", "10.0%".
std::string percent(double value);

// The tier text itself; the empty text without a tier.
std::string tierWord(const std::optional<std::string>& tier);

// "Mar 7", "Week of Mar 7" or "Mar 2025" from a yyyy-MM-dd text.
std::string day(const std::optional<std::string>& day, const std::string& granularity);

// The bytes a payload value stands for: an integer, a double's integer part,
// or an object's integer "bytes" member.
std::optional<std::int64_t> byteCount(const JSONValue& value);

}  // namespace velmora::Human
