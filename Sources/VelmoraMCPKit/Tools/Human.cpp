/*
 * Renders numbers, dates and names from the disk as short English text. The functions keep no
 * state, and unusable input gives an empty optional or a plain fallback text. Names pass through
 * one chain: `quoted` has `name` make the visible form, cuts that to length and leaves the escapes
 * and outer quotes to `inQuotes`.
 */
#include "Tools/Human.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "Model/VisibleName.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora::Human {
namespace {

const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string grouped(std::int64_t n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(n);
    // The sign is taken off as text, so the smallest 64-bit value needs no negation and no comma
    // can follow the minus: -123456 becomes "-123,456".
    if (negative) digits.erase(0, 1);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::optional<int> smallNumber(const std::string& text) {
    // Nine digits at most, so the sum below stays within int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string count(std::int64_t n, const std::string& singular, const std::optional<std::string>& plural) {
    const std::string noun = n == 1 ? singular : plural.value_or(singular + "s");
    return grouped(n) + " " + noun;
}

std::optional<std::string> age(const JSONValue* scanAge) {
    if (!scanAge) return std::nullopt;
    const JSONValue* hoursValue = JSON::member(*scanAge, "age_hours");
    if (!hoursValue || !hoursValue->is_number()) return std::nullopt;
    const double hours = hoursValue->get<double>();
    if (!std::isfinite(hours)) return std::nullopt;
    if (hours < 1) return "under 1 h old";
    // The limit is tested before rounding, so 47.6 hours reads "48 h old". At 60 hours the 2.5
    // days round up to "3 days old".
    if (hours < 48) return fmt::format("{} h old", std::llround(hours));
    return fmt::format("{} days old", std::llround(hours / 24));
}

std::string percent(double value) {
    if (!std::isfinite(value)) return "0%";
    const auto r = std::llround(value);
    // 12.6 gives "13%" and 5.0 gives "5%", while 4.2 keeps its decimal. 9.96 is still below 10 and
    // so reads "10.0%".
    if (value >= 10 || static_cast<double>(r) == value) return fmt::format("{}%", r);
    return fmt::format("{:.1f}%", value);
}

std::string tierWord(const std::optional<std::string>& tier) { return tier.value_or(""); }

std::string day(const std::optional<std::string>& dayText, const std::string& granularity) {
    // Only the first ten characters count, so a full date-time works too. "2025-03-07T10:00" gives
    // "Mar 7", "Week of Mar 7" or "Mar 2025" by granularity; a text that does not split into a
    // usable month and day comes back as those ten characters.
    if (!dayText || dayText->size() < 10) return "?";
    const std::string first = dayText->substr(0, 10);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= first.size()) {
        const auto end = std::min(first.find('-', start), first.size());
        if (end > start) pieces.push_back(first.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() != 3) return first;
    const auto month = smallNumber(pieces[1]);
    const auto dayOfMonth = smallNumber(pieces[2]);
    if (!month || *month < 1 || *month > 12 || !dayOfMonth) return first;
    const std::string name = months[*month - 1];
    if (granularity == "month") return name + " " + pieces[0];
    if (granularity == "week") return "Week of " + name + " " + std::to_string(*dayOfMonth);
    return name + " " + std::to_string(*dayOfMonth);
}

std::optional<std::int64_t> byteCount(const JSONValue& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound lies just below 2^63, because casting a double outside the 64-bit range is
        // undefined.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (const JSONValue* bytes = JSON::member(value, "bytes"); bytes && bytes->is_number_integer()) {
        return bytes->get<std::int64_t>();
    }
    return std::nullopt;
}

std::string name(std::string_view text) {
    std::string out = PromptFormat::blanked(VisibleName::of(text));
    std::replace(out.begin(), out.end(), '`', '\'');
    return out;
}

std::string inQuotes(std::string_view shown) {
    std::string out = "\"";
    // Only the double quote is escaped here. A backslash passes through as it is, so callers hand
    // in text that `name` has already treated.
    for (const char c : shown) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string quoted(std::string_view text, std::size_t limit) {
    std::string shown = name(text);
    // The cut comes before the quoting, so it can neither split an escape nor lose the closing
    // quote. With a limit of 40, a longer name keeps 39 characters and the ellipsis; quotes and
    // backslashes come on top. `limit` must be at least 1, as the subtraction is unsigned.
    if (PromptFormat::characterCount(shown) > limit)
        shown = PromptFormat::prefix(shown, limit - 1) + "\u2026";
    return inQuotes(shown);
}

}  // namespace velmora::Human
