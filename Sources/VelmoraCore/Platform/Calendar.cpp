/*
 * Answers date questions by loading a moment into one ICU calendar, changing its fields and
 * reading the time back. That ICU object is working storage shared by the const methods, so a
 * method that uses it holds the lock and first sets its own time or clears the fields; nothing may
 * be relied on from an earlier call. Seconds are multiplied by 1000 on the way in and divided on
 * the way out, as ICU counts milliseconds. A calendar that could not be built stays null, and the
 * methods then return their fallback.
 */
#include "Platform/Calendar.hpp"

#include <cmath>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

// ICU switches to the Julian calendar before this moment unless told not to.
constexpr UDate pureGregorian = -1.0e20;

// Gives null when ICU cannot build the calendar. The ICU calendar takes ownership of the zone, so
// it must not be deleted here.
std::unique_ptr<icu::Calendar> makeCalendar(const std::string& zoneId, int firstWeekday) {
    UErrorCode status = U_ZERO_ERROR;
    icu::TimeZone* zone = icu::TimeZone::createTimeZone(UnicodeText::unicode(zoneId));
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) return nullptr;
    calendar->setGregorianChange(pureGregorian, status);
    calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday));
    return calendar;
}

std::string zoneName(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return UnicodeText::utf8(id);
}

// ICU only notes the new fields and works out the time when asked, so the getTime call is what
// settles them and reports a failure.
bool startOfDayIn(icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.set(UCAL_HOUR_OF_DAY, 0);
    calendar.set(UCAL_MINUTE, 0);
    calendar.set(UCAL_SECOND, 0);
    calendar.set(UCAL_MILLISECOND, 0);
    calendar.getTime(status);
    return U_SUCCESS(status);
}

}  // namespace

// The weekday is checked before the calendar is built from it, which relies on firstWeekday_ being
// declared ahead of calendar_. A value such as 0 or 8 becomes 1.
Calendar::Calendar(const std::string& timeZoneId, int firstWeekday)
    : timeZoneId_(timeZoneId),
      firstWeekday_(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1),
      calendar_(makeCalendar(timeZoneId, firstWeekday_)) {}

// Builds a separate ICU calendar and mutex from the same zone and weekday, so copies never share
// state or wait for each other. The two fields it reads do not change after construction, so no
// lock is needed.
Calendar::Calendar(const Calendar& other) : Calendar(other.timeZoneId_, other.firstWeekday_) {}

Calendar::~Calendar() = default;

Calendar Calendar::system() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> local(icu::Calendar::createInstance(icu::Locale::getDefault(), status));
    const int first = U_SUCCESS(status) ? static_cast<int>(local->getFirstDayOfWeek(status)) : 1;
    // The status is tested again because reading the first weekday can fail too; Sunday is the
    // fallback in both cases.
    return Calendar(zoneName(*zone), U_SUCCESS(status) ? first : 1);
}

// Moves back to the first day of the unit, then to that day's start, and lets ICU add one unit for
// the end. The end is not start plus a fixed number of seconds, because a day with a clock change
// can last 23 or 25 hours.
std::optional<Calendar::Interval> Calendar::interval(CalendarUnit unit, double moment) const {
    if (!std::isfinite(moment) || !calendar_) return std::nullopt;
    std::lock_guard guard(lock_);
    icu::Calendar& calendar = *calendar_;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(moment * 1000.0, status);
    if (U_FAILURE(status)) return std::nullopt;
    UCalendarDateFields step = UCAL_DATE;
    int amount = 1;
    switch (unit) {
        case CalendarUnit::day:
            break;
        case CalendarUnit::weekOfYear: {
            const int weekday = calendar.get(UCAL_DAY_OF_WEEK, status);
            // Steps back to the first day of the week. With weeks from Monday (2), a Wednesday (4)
            // gives (4 - 2 + 7) % 7 = 2 days and a Sunday (1) gives 6; adding 7 keeps the
            // remainder from going negative.
            calendar.add(UCAL_DATE, -((weekday - firstWeekday_ + 7) % 7), status);
            amount = 7;
            break;
        }
        case CalendarUnit::month:
            calendar.set(UCAL_DATE, 1);
            step = UCAL_MONTH;
            break;
        case CalendarUnit::year:
            calendar.set(UCAL_DAY_OF_YEAR, 1);
            step = UCAL_YEAR;
            break;
    }
    if (U_FAILURE(status) || !startOfDayIn(calendar)) return std::nullopt;
    const UDate start = calendar.getTime(status);
    calendar.add(step, amount, status);
    const UDate end = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Interval{start / 1000.0, end / 1000.0};
}

double Calendar::startOfDay(double moment) const {
    // Takes no lock itself: interval does, and the mutex is not recursive.
    const auto day = interval(CalendarUnit::day, moment);
    return day ? day->start : moment;
}

std::optional<double> Calendar::adding(CalendarUnit unit, int amount, double moment) const {
    if (!std::isfinite(moment) || !calendar_) return std::nullopt;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(moment * 1000.0, status);
    const UCalendarDateFields field = unit == CalendarUnit::day          ? UCAL_DATE
                                      : unit == CalendarUnit::weekOfYear ? UCAL_WEEK_OF_YEAR
                                      : unit == CalendarUnit::month      ? UCAL_MONTH
                                                                         : UCAL_YEAR;
    // ICU calls do nothing once the status holds a failure, so the single check after getTime also
    // covers setTime and add.
    calendar_->add(field, amount, status);
    const UDate result = calendar_->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return result / 1000.0;
}

std::optional<double> Calendar::makeDate(int year, int month, int day) const {
    if (!calendar_) return std::nullopt;
    std::lock_guard guard(lock_);
    icu::Calendar& calendar = *calendar_;
    // Drops the fields left by the previous call, which could otherwise compete with the year,
    // month and day set here.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    // ICU counts months from 0, so January (1) is passed as 0; components adds the 1 back.
    calendar.set(UCAL_MONTH, month - 1);
    calendar.set(UCAL_DATE, day);
    // Midnight: where a time-zone change skips it, ICU takes the first moment after.
    if (!startOfDayIn(calendar)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate result = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return result / 1000.0;
}

std::optional<Calendar::Components> Calendar::components(double moment) const {
    if (!std::isfinite(moment) || !calendar_) return std::nullopt;
    std::lock_guard guard(lock_);
    icu::Calendar& calendar = *calendar_;
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(moment * 1000.0, status);
    Components fields;
    fields.year = calendar.get(UCAL_EXTENDED_YEAR, status);
    fields.month = calendar.get(UCAL_MONTH, status) + 1;
    fields.day = calendar.get(UCAL_DATE, status);
    fields.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    fields.minute = calendar.get(UCAL_MINUTE, status);
    fields.second = calendar.get(UCAL_SECOND, status);
    if (U_FAILURE(status)) return std::nullopt;
    return fields;
}

std::int64_t Calendar::daysBetween(double from, double to) const {
    if (!std::isfinite(from) || !std::isfinite(to) || !calendar_) return 0;
    std::lock_guard guard(lock_);
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime(from * 1000.0, status);
    // Starting at midnight counts dates rather than full 24-hour spans: from 23:00 on January 1 to
    // 01:00 on January 2 is one day, though only two hours pass.
    startOfDayIn(*calendar_);
    const std::int64_t days = calendar_->fieldDifference(to * 1000.0, UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

}  // namespace velmora
