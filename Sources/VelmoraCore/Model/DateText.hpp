// The one date formatter of the system: a date written in a calendar's time
// zone, either with a fixed pattern ("MMM d") in a given locale, or from a
// template of fields ("MMMd") that the locale orders and punctuates its own way.
// Every text that shows a date to people goes through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class DateText {
public:
    // The locale whose form fits fixed texts: English month names, digits and
    // order whatever the user's language.
    static constexpr std::string_view fixedLocale = "en_US_POSIX";

    // The date in the calendar's time zone with an ICU pattern ("MMM d, yyyy")
    // in the locale (an ICU or POSIX locale id). Empty when ICU cannot format.
    static std::string pattern(Date date, std::string_view pattern, const Calendar& calendar,
                               std::string_view locale = fixedLocale);

    // The date in the calendar's time zone from a template of fields
    // ("MMMd", "EEEE", "jmm"), which the locale turns into its own pattern.
    static std::string localized(Date date, std::string_view skeleton, const Calendar& calendar,
                                 std::string_view locale);
    // The same in the locale of dates shown to people (systemLocale()).
    static std::string localized(Date date, std::string_view skeleton, const Calendar& calendar);

    // The locale's medium date ("Mar 4, 2026", "04.03.2026" in German), as
    // date fields show it.
    static std::string medium(Date date, const Calendar& calendar, std::string_view locale);
    // The first moment of the day a medium date text names in the calendar's
    // time zone (blanks around it ignored); none when the whole text is no
    // such date.
    static std::optional<Date> parseMedium(std::string_view text, const Calendar& calendar,
                                           std::string_view locale);

    // The locale of dates shown to people: the first of LC_ALL, LC_TIME and
    // LANG that is set and not empty, without its encoding and modifier
    // ("de_DE.UTF-8" gives "de_DE"); "C", "POSIX" or none give "en_US_POSIX".
    static std::string systemLocale();

    // Whether the two dates fall in the same year, or on the same day, of the
    // calendar (false when the calendar cannot place them).
    static bool sameYear(Date a, Date b, const Calendar& calendar);
    static bool sameDay(Date a, Date b, const Calendar& calendar);
};

}  // namespace velmora
