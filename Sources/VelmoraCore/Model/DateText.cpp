/*
 * Writes dates as text and reads medium date text back, all through ICU. Fixed patterns and
 * skeletons end in format(), which reuses formatters kept per thread; medium() and parseMedium()
 * build a new one per call with mediumFormat(). Both routes get their calendar from
 * adoptCalendar(), so zone and Gregorian rule agree between them. A failure that ICU reports while
 * a formatter or pattern is made comes out as empty text or no date.
 */
#include "Model/DateText.hpp"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// ICU switches to the Julian calendar before this moment unless told not to.
constexpr UDate pureGregorian = -1.0e20;

UDate icuDate(Date date) {
    // ICU counts milliseconds as a double, so the fraction survives: 1,500 microseconds become
    // 1.5.
    return static_cast<UDate>(date.time_since_epoch().count()) / 1000.0;
}

double secondsOfDate(Date date) {
    // Calendar works in seconds, unlike ICU: 1,500,000 microseconds become 1.5 here and 1500.0 in
    // icuDate().
    return static_cast<double>(date.time_since_epoch().count()) / 1e6;
}

icu::Locale icuLocale(std::string_view locale) {
    return icu::Locale(std::string(locale).c_str());
}

// Gives the formatter a pure Gregorian calendar in the calendar's zone.
bool adoptCalendar(icu::DateFormat& formatter, const Calendar& calendar, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    // A raw pointer on purpose: the calendar's constructor on the next line takes ownership of the
    // zone, so deleting it here would free it twice.
    auto* zone = icu::TimeZone::createTimeZone(UnicodeText::unicode(calendar.timeZoneId()));
    auto gregorian = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
    if (U_FAILURE(status)) return false;
    gregorian->setGregorianChange(pureGregorian, status);
    // The formatter owns the calendar from here on, hence release() and not get().
    formatter.adoptCalendar(gregorian.release());
    return true;
}

// Formats with a pattern on a pure Gregorian calendar in the calendar's zone.
// Making a formatter loads the locale's symbols and number format, far more
// than formatting one date (a list formats a date per row): each thread keeps
// the formatters it made, by locale, zone and pattern, a few dozen at most.
std::string format(Date date, const icu::UnicodeString& pattern, const Calendar& calendar,
                   const icu::Locale& locale) {
    using Key = std::tuple<std::string, std::string, icu::UnicodeString>;
    // One map per thread also means that no lock is needed, although formatting changes the state
    // of the formatter and its calendar.
    thread_local std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> formatters;
    constexpr std::size_t kept = 64;
    // Everything that shapes a formatter is in the key; a setting left out of it would let two
    // callers share a formatter that fits only one of them.
    Key key{locale.getName(), calendar.timeZoneId(), pattern};
    auto found = formatters.find(key);
    if (found == formatters.end()) {
        UErrorCode status = U_ZERO_ERROR;
        auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        // A formatter that failed is not kept, so the next call with the same key tries again.
        if (U_FAILURE(status) || !adoptCalendar(*formatter, calendar, locale)) return {};
        // The whole map goes when a 65th formatter is due. This must come before emplace(), since
        // clearing afterwards would leave `found` pointing at a destroyed entry.
        if (formatters.size() >= kept) formatters.clear();
        found = formatters.emplace(std::move(key), std::move(formatter)).first;
    }
    icu::UnicodeString text;
    found->second->format(icuDate(date), text);
    return UnicodeText::utf8(text);
}

std::unique_ptr<icu::DateFormat> mediumFormat(const Calendar& calendar, const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
    // Null when ICU has no date format for the locale or the calendar cannot be made; callers must
    // test for it.
    if (!formatter || !adoptCalendar(*formatter, calendar, locale)) return nullptr;
    return formatter;
}

}  // namespace

std::string DateText::pattern(Date date, std::string_view pattern, const Calendar& calendar,
                              std::string_view locale) {
    return format(date, UnicodeText::unicode(pattern), calendar, icuLocale(locale));
}

std::string DateText::localized(Date date, std::string_view skeleton, const Calendar& calendar,
                                std::string_view locale) {
    // This variable shares its name with the namespace, yet icu:: still works below, because a
    // name before :: is looked up among namespaces and types only.
    const icu::Locale icu = icuLocale(locale);
    // Making a pattern generator reads the locale's whole data, far more than
    // formatting one date: each thread keeps the best pattern it found for a
    // skeleton in a locale.
    thread_local std::map<std::pair<std::string, std::string>, icu::UnicodeString> bestPatterns;
    const auto key = std::make_pair(std::string(locale), std::string(skeleton));
    auto found = bestPatterns.find(key);
    if (found == bestPatterns.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icu, status));
        if (U_FAILURE(status) || !generator) return {};
        const icu::UnicodeString best = generator->getBestPattern(UnicodeText::unicode(skeleton), status);
        // Left before emplace(), so a failed lookup is not remembered as an empty pattern.
        if (U_FAILURE(status)) return {};
        found = bestPatterns.emplace(key, best).first;
    }
    // The skeleton is now an ordinary pattern, for example "MMMd" as "MMM d" in English, and
    // shares the formatters of fixed patterns.
    return format(date, found->second, calendar, icu);
}

std::string DateText::localized(Date date, std::string_view skeleton, const Calendar& calendar) {
    return localized(date, skeleton, calendar, systemLocale());
}

std::string DateText::medium(Date date, const Calendar& calendar, std::string_view locale) {
    const auto formatter = mediumFormat(calendar, icuLocale(locale));
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(icuDate(date), text);
    return UnicodeText::utf8(text);
}

std::optional<Date> DateText::parseMedium(std::string_view text, const Calendar& calendar,
                                          std::string_view locale) {
    const auto formatter = mediumFormat(calendar, icuLocale(locale));
    if (!formatter) return std::nullopt;
    // A lenient parse would roll February 30 over into March; a strict one refuses it.
    formatter->setLenient(false);
    icu::UnicodeString input = UnicodeText::unicode(text);
    input.trim();
    if (input.isEmpty()) return std::nullopt;
    icu::ParsePosition position(0);
    const UDate parsed = formatter->parse(input, position);
    // The error index stays at -1 on success. ICU stops quietly at text it does not need, so the
    // end position is compared too: "Mar 4, 2026 x" is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    const double moment = calendar.startOfDay(parsed / 1000.0);
    // Back from seconds to microseconds, rounded because a double may lie just below the whole
    // number and a plain cast would then lose a microsecond.
    return Date(std::chrono::microseconds(static_cast<std::int64_t>(std::llround(moment * 1e6))));
}

std::string DateText::systemLocale() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, and the next name is tried.
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        // The cut comes before the comparison below, so that "C.UTF-8" is recognised as "C".
        if (const auto cut = locale.find_first_of(".@"); cut != std::string::npos) locale.erase(cut);
        // Ends the search instead of moving on: with LC_ALL=C and LANG=de_DE.UTF-8 the result is
        // the fixed locale, not German.
        if (locale.empty() || locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return std::string(fixedLocale);
}

bool DateText::sameYear(Date a, Date b, const Calendar& calendar) {
    const auto year = calendar.interval(CalendarUnit::year, secondsOfDate(a));
    const double other = secondsOfDate(b);
    // The end is excluded: a date exactly at the first moment of the next year is not in this one.
    return year && other >= year->start && other < year->end;
}

bool DateText::sameDay(Date a, Date b, const Calendar& calendar) {
    // The day is taken from the calendar and not as 86,400 seconds, since a day with a clock
    // change is shorter or longer.
    const auto day = calendar.interval(CalendarUnit::day, secondsOfDate(a));
    const double other = secondsOfDate(b);
    return day && other >= day->start && other < day->end;
}

}  // namespace velmora
