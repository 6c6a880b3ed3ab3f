/*
 * Builds the words of a chip from its raw limits: byte counts, date ranges and folder paths. A
 * date range is first tried as a whole day, month or year through period(); only if that fails
 * does date() spell out its ends. Calendar arithmetic works on seconds, so dates are converted on
 * the way in and out, and a step the calendar cannot make comes back as nothing.
 */
#include "Ask/AskFilterFormat.hpp"

#include <cmath>

#include <fmt/format.h>

#include "Ask/CalendarMoment.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"

namespace velmora {

namespace {

using calendar_moment::seconds;

// Passed to ByteUnits::scale as the highest unit, and an index into ByteUnits::labels like the
// unit it returns.
constexpr int terabyteUnit = 4;

// Half away from zero; the constant is the largest double below 0.5.
double roundedToHundredths(double value) {
    // Adding a plain 0.5 would push 0.49999999999999994 up to 1.0 in double arithmetic; with this
    // constant it stays below 1 and truncates to 0, while an exact 0.5 still reaches 1. copysign
    // makes negative values round the same way.
    return std::trunc(value * 100.0 + std::copysign(0.49999999999999994, value)) / 100.0;
}

std::optional<Date> moved(const Calendar& calendar, CalendarUnit unit, int amount, Date date) {
    const auto result = calendar.adding(unit, amount, seconds(date));
    return result ? calendar_moment::date(*result) : std::nullopt;
}

std::string_view fieldWord(AskDateField field) {
    switch (field) {
        case AskDateField::opened:
            return "Opened";
        case AskDateField::modified:
            return "Modified";
        case AskDateField::added:
            break;
    }
    return "Added";
}

}  // namespace

std::string AskFilterFormat::size(std::int64_t bytes) {
    // Small counts stay whole numbers of bytes; fabs lets negative ones take the same path.
    if (std::fabs(static_cast<double>(bytes)) < ByteUnits::base) return fmt::format("{} B", bytes);
    // Two decimals everywhere; the carry into the next unit stops at TB.
    const auto scaled =
        ByteUnits::scale(static_cast<double>(bytes), terabyteUnit, [](double) { return 2; });
    // Trailing zeros go, then a bare point: "1.50" becomes "1.5" and "2.00" becomes "2". The loop
    // stops at the point, so "100.00" keeps its zeros and gives "100".
    std::string number = fmt::format("{:.2f}", roundedToHundredths(scaled.value));
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    return number + " " + std::string(ByteUnits::labels[static_cast<std::size_t>(scaled.unit)]);
}

std::string AskFilterFormat::day(Date date, const Calendar& calendar, std::string_view locale) {
    return DateText::localized(date, "MMMdy", calendar, locale);
}

// Recognises a range that is exactly one calendar day, month or year, and gives nothing for every
// other range, open ones included.
std::optional<std::string> AskFilterFormat::period(const AskDateBound& bound, const Calendar& calendar,
                                                   std::string_view locale) {
    if (!bound.start || !bound.end) return std::nullopt;
    const Date start = *bound.start;
    // The start is compared with startOfDay rather than with hour 0, so a day whose first instant
    // is not midnight still counts. If the calendar cannot add the day, the empty result never
    // equals the end, which is present here.
    if (moved(calendar, CalendarUnit::day, 1, start) == bound.end &&
        calendar.startOfDay(seconds(start)) == seconds(start))
        return "on " + day(start, calendar, locale);
    const auto fields = calendar.components(seconds(start));
    if (!fields || fields->day != 1 || fields->hour != 0 || fields->minute != 0 || fields->second != 0)
        return std::nullopt;
    // From 1 January 2025 to 1 January 2026 the range reads as the year 2025; ending on 1 February
    // 2025 it would fail here and match the month below.
    if (fields->month == 1 && moved(calendar, CalendarUnit::year, 1, start) == bound.end)
        return "in " + DateText::localized(start, "y", calendar, locale);
    if (moved(calendar, CalendarUnit::month, 1, start) == bound.end)
        return "in " + DateText::localized(start, "MMMMy", calendar, locale);
    return std::nullopt;
}

std::string AskFilterFormat::date(AskDateField field, const AskDateBound& bound, const Calendar& calendar,
                                  std::string_view locale) {
    const std::string word(fieldWord(field));
    if (auto phrase = period(bound, calendar, locale)) return word + " " + *phrase;
    if (!bound.start && !bound.end) return word;
    // With only an end, the range holds dates before it, so opened and modified are worded as a
    // negation: an opened date before 1 March means not opened since then. Added dates keep the
    // plain "before".
    if (!bound.start) {
        const std::string end = day(*bound.end, calendar, locale);
        switch (field) {
            case AskDateField::opened:
                return "Not opened since " + end;
            case AskDateField::modified:
                return "Not modified since " + end;
            case AskDateField::added:
                break;
        }
        return "Added before " + end;
    }
    const std::string start = day(*bound.start, calendar, locale);
    if (!bound.end) return word + " since " + start;
    // The end is exclusive, so the label names the day before it: 3 March up to 10 March reads as
    // 3 to 9 March. If the calendar cannot step back, the end itself is shown.
    const Date lastDay = moved(calendar, CalendarUnit::day, -1, *bound.end).value_or(*bound.end);
    return word + " " + start + " to " + day(lastDay, calendar, locale);
}

// The fixed names are checked before the general rule, which takes the last component after
// dropping trailing slashes: "~/Downloads/" gives "Downloads". A path made only of slashes, such
// as "//", has no component left and is returned as written.
std::string AskFilterFormat::folderName(std::string_view path) {
    if (path == "~" || path == "~/") return "Home";
    if (path == "/") return "/";
    if (path.ends_with("/Mobile Documents/com~apple~CloudDocs")) return "iCloud Drive";
    std::string_view trimmed = path;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.remove_suffix(1);
    const auto slash = trimmed.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    return last.empty() ? std::string(path) : std::string(last);
}

}  // namespace velmora
