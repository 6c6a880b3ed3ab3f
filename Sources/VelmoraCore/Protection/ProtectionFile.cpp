/*
 * Writes the protection list as JSON text and reads it back. Both directions pass each path
 * through WirePath and each date through the formatDate and parseDate pair, so a change to one
 * side needs its counterpart. Reading is all or nothing: the first bad entry throws and no partial
 * list is returned. Fractions of a second are lost in writing, so a list read back may differ from
 * the one in memory.
 */
#include "Protection/ProtectionFile.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Model/JSONText.hpp"
#include "Model/WirePath.hpp"

namespace velmora {

namespace {

using Clock = std::chrono::system_clock;
using nlohmann::json;

constexpr const char* kBadFormat = "The protected list isn't in the correct format.";

// Keeps the entries in list order, which matters because lookups in the list report the first
// match.
json entriesJSON(const std::vector<ProtectionEntry>& entries) {
    json array = json::array();
    for (const auto& e : entries) {
        array.push_back(json{{"addedAt", ProtectionFile::formatDate(e.addedAt)}, {"path", WirePath::text(e.path)}});
    }
    return array;
}

std::vector<ProtectionEntry> entriesFrom(const json& top, const char* name) {
    std::vector<ProtectionEntry> out;
    const auto it = top.find(name);
    // Absent and null both mean an empty list; any other value that isn't an array is an error.
    if (it == top.end() || it->is_null()) return out;
    if (!it->is_array()) throw ProtectionFile::DecodeError(kBadFormat);
    for (const auto& item : *it) {
        if (!item.is_object()) throw ProtectionFile::DecodeError(kBadFormat);
        const auto path = item.find("path");
        const auto added = item.find("addedAt");
        if (path == item.end() || !path->is_string() || added == item.end() || !added->is_string()) {
            throw ProtectionFile::DecodeError(kBadFormat);
        }
        const auto date = ProtectionFile::parseDate(added->get_ref<const std::string&>());
        if (!date)
            throw ProtectionFile::DecodeError("A date in the protected list isn't in the correct format.");
        out.push_back({WirePath::path(path->get_ref<const std::string&>()), *date});
    }
    return out;
}

// Reads exactly `count` decimal digits, with no sign or space allowed. The caller must make sure
// that from + count lies within the text, as nothing here checks it; on failure `value` holds only
// the digits read so far.
bool digits(std::string_view s, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::string ProtectionFile::encode(const ProtectionList& list) {
    // nlohmann's default object keeps its keys sorted, which is the file's order.
    const json top{
        {"protected", entriesJSON(list.protected_)}, {"skipped", entriesJSON(list.skipped)}, {"version", 1}};
    std::string text;
    try {
        // Strict handling makes bytes that are not UTF-8 throw instead of being replaced, which
        // would store a different path from the one protected.
        text = top.dump(2, ' ', false, json::error_handler_t::strict);
    } catch (const json::type_error&) {
        throw EncodeError("A path in the protected list isn't valid text.");
    }
    std::string out = JSONText::escapingSlashes(text);
    out += '\n';
    return out;
}

ProtectionList ProtectionFile::decode(std::string_view text) {
    json top;
    try {
        top = json::parse(text);
    } catch (const json::exception&) {  // a syntax error, or a number out of range
        throw DecodeError("The protected list isn't valid JSON.");
    }
    if (!top.is_object()) throw DecodeError(kBadFormat);
    ProtectionList list;
    list.protected_ = entriesFrom(top, "protected");
    list.skipped = entriesFrom(top, "skipped");
    return list;
}

std::string ProtectionFile::formatDate(Clock::time_point date) {
    // Floor instead of truncation keeps times before 1970 right: half a second before the epoch
    // becomes 1969-12-31T23:59:59Z, and the time left within the day is never negative.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date);
    const auto day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss hms{seconds - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<Clock::time_point> ProtectionFile::parseDate(std::string_view s) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
        !digits(s, 14, 2, mi) || !digits(s, 17, 2, se)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Checked before the conversion, which would otherwise carry an impossible day into the next
    // month. 2025-02-29 is refused here, and so is a leap second written as 60.
    if (!ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    const std::chrono::sys_seconds date = std::chrono::sys_days{ymd} + std::chrono::hours{h} +
                                          std::chrono::minutes{mi} + std::chrono::seconds{se};
    // The clock counts nanoseconds and holds only the years 1678 to 2261 or
    // so: a date outside it is no date the list can keep.
    if (date < std::chrono::ceil<std::chrono::seconds>(Clock::time_point::min()) ||
        date > std::chrono::floor<std::chrono::seconds>(Clock::time_point::max())) {
        return std::nullopt;
    }
    return date;
}

}  // namespace velmora
