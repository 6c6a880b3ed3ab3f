// Plain-language renderings for the summaries: counts, scan ages, percents,
// tier words, day labels and names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// A name or path from the disk as the texts show it: its visible form (every
// space kept, so that two names never read alike), a backtick made an
// apostrophe so that no name opens a code span, and any other character a
// model could not see made a space.
std::string name(std::string_view text);

// A shown name between double quotes, each double quote of its own written
// "\"" (a backslash of the name is doubled): no name closes its quotation.
std::string inQuotes(std::string_view shown);

// `inQuotes` of the text's `name`, cut to `limit` characters with "…".
std::string quoted(std::string_view text, std::size_t limit);

// The bytes a payload value stands for: an integer, a double's integer part,
// or an object's integer "bytes" member.
std::optional<std::int64_t> byteCount(const JSONValue& value);

}  // namespace velmora::Human
